program Temperature;
var
  c: Integer;
  f: Real;
begin
  c := -20;
  while c <= 40 do
  begin
    f := c * 9 / 5 + 32;
    if f < 32 then
    begin
      WriteLn(c:4, f:8:1, ' freezing');
    end
    else
    begin
      if f > 86 then
      begin
        WriteLn(c:4, f:8:1, ' hot');
      end
      else
      begin
        WriteLn(c:4, f:8:1);
      end;
    end;
    c := c + 10;
  end;
end.
