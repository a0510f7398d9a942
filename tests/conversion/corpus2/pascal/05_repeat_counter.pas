{ ----------------------------------------
  Exercise from the chapter on control structures.
  ---------------------------------------- }
program RepeatCounter;
(* Names that hold keywords are plain names *)
var
  repeatCount, endValue, untilLimit: Integer;
begin
  repeatCount := 0;
  endValue := 5;
  untilLimit := 3;
  while repeatCount < endValue do
  begin
    repeatCount := repeatCount + 1;
    if repeatCount > untilLimit then
      WriteLn('past the limit: ', repeatCount)
    else
      WriteLn('count: ', repeatCount);
  end;
  WriteLn('end of the count');
end.
