program Stars;
var
  size, row, col: integer;
begin
  readln(size);
  for row := 1 to size do
  begin
    for col := 1 to size - row do
    begin
      write(' ');
    end;
    for col := 1 to 2 * row - 1 do
    begin
      write('*');
    end;
    writeln;
  end;
  for row := size - 1 downto 1 do
  begin
    for col := 1 to size - row do
    begin
      write(' ');
    end;
    for col := 1 to 2 * row - 1 do
    begin
      if odd(col) then
      begin
        write('*');
      end
      else
      begin
        write('+');
      end;
    end;
    writeln;
  end;
end.
