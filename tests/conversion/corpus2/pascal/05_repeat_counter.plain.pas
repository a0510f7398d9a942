program RepeatCounter;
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
    begin
      WriteLn('past the limit: ', repeatCount);
    end
    else
    begin
      WriteLn('count: ', repeatCount);
    end;
  end;
  WriteLn('end of the count');
end.
