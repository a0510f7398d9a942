program Stars;
{ A diamond of stars; the size is read first }
var
  size, row, col: integer;
begin
  readln(size);
  for row := 1 to size do
  begin
    for col := 1 to size - row do write(' ');
    for col := 1 to 2 * row - 1 do write('*');
    writeln;
  end;
  for row := size - 1 downto 1 do
  begin
    for col := 1 to size - row do write(' ');
    for col := 1 to 2 * row - 1 do
      if odd(col) then write('*') else write('+');
    writeln;
  end;
end.
