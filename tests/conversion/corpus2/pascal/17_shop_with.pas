program ShopItem;
type
  TItem = record
    name: string[20];
    price: real;
    qty: integer;
  end;
var
  item: TItem;
  total: real;
begin
  item.name := 'Pencil';
  item.price := 0.45;
  item.qty := 12;
  with item do
  begin
    total := price * qty;
    if qty >= 10 then total := total * 0.9;
  end;
  writeln('Total: ', total:0:2);
end.
