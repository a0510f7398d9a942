program Multiplication;
var
  row, col: Integer;
begin
  for row := 1 to 9 do
  begin
    for col := 1 to 9 do
    begin
      if row = col then
      begin
        Write('[', row * col:2, ']');
      end
      else
      begin
        Write(row * col:4);
      end;
    end;
    WriteLn;
  end;
  WriteLn('done');
end.
