program MenuCase;
var
  choice, total: Integer;
begin
  total := 0;
  repeat
    Write('1) add 2) sub 3) show 0) quit: ');
    ReadLn(choice);
    case choice of
      1:
        begin
          total := total + 10;
        end;
      2:
        begin
          total := total - 10;
        end;
      3:
        begin
          WriteLn('Total is ', total);
        end;
      0:
        begin
          WriteLn('Bye');
        end;
    end;
  until choice = 0;
end.
