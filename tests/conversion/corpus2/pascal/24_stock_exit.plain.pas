program StockCheck;
label 99;
var
  stock, order, day: integer;
begin
  stock := 50;
  for day := 1 to 30 do
  begin
    readln(order);
    if order < 0 then
    begin
      goto 99;
    end;
    if order = 0 then
    begin
      continue;
    end;
    if order > stock then
    begin
      writeln('day ', day, ': only ', stock, ' left');
      order := stock;
    end;
    stock := stock - order;
    if stock = 0 then
    begin
      writeln('sold out');
      exit;
    end;
  end;
99:
  writeln('stock at the end: ', stock);
end.
