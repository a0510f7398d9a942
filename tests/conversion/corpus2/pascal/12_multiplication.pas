{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  Keep the layout: the marker checks it.
  ---------------------------------------- }
program Multiplication;
{ A table of products, the diagonal marked }
var
  row, col: Integer;
begin
  for row := 1 to 9 do begin
    for col := 1 to 9 do
      if row = col then
        Write('[', row * col:2, ']')
      else
        Write(row * col:4);
    WriteLn;
  end;
  WriteLn('done'); { end of table }
end.
