{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  Keep the layout: the marker checks it.
  Last changed by the class of this year.
  ---------------------------------------- }
program TemperatureTable;
{ Celsius to Fahrenheit, from hot down to cold }
var
  c: Integer;
  f: Real;
begin
  WriteLn('  C      F');
  for c := 40 downto -10 do
  begin
    f := c * 9 / 5 + 32;
    if c mod 10 = 0 then
      WriteLn(c:4, f:8:1);   // only every tenth degree
  end;
end.
