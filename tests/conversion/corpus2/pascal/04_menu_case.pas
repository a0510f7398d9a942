{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  ---------------------------------------- }
program MenuCase;
var
  choice, total: Integer;
begin
  total := 0;
  repeat
    Write('1) add 2) sub 3) show 0) quit: ');
    ReadLn(choice);
    case choice of
      1: total := total + 10;
      2: total := total - 10;
      3: WriteLn('Total is ', total);
      0: WriteLn('Bye');
    end;
  until choice = 0;
end.
