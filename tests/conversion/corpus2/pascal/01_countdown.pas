{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  ---------------------------------------- }
program Countdown;
{ Counts down from ten, with a rest at every even number }
var
  i, rests: Integer;
begin
  rests := 0;
  for i := 10 downto 1 do begin
    if i mod 2 = 0 then begin
      rests := rests + 1;
      WriteLn(i, ' (rest)');
    end else begin
      WriteLn(i);
    end;
  end;
  WriteLn('Lift off after ', rests, ' rests');
end.
