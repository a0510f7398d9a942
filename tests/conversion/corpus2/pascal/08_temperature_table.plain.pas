program TemperatureTable;
var
  c: Integer;
  f: Real;
begin
  WriteLn('  C      F');
  for c := 40 downto -10 do
  begin
    f := c * 9 / 5 + 32;
    if c mod 10 = 0 then
    begin
      WriteLn(c:4, f:8:1);
    end;
  end;
end.
