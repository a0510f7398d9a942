program Countdown;
var
  i, rests: Integer;
begin
  rests := 0;
  for i := 10 downto 1 do
  begin
    if i mod 2 = 0 then
    begin
      rests := rests + 1;
      WriteLn(i, ' (rest)');
    end
    else
    begin
      WriteLn(i);
    end;
  end;
  WriteLn('Lift off after ', rests, ' rests');
end.
