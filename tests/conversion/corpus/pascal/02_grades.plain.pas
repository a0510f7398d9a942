program Grades;
var
  score: Integer;
  grade: Char;
begin
  ReadLn(score);
  case score div 10 of
    10, 9:
      begin
        grade := 'A';
      end;
    8:
      begin
        grade := 'B';
      end;
    7:
      begin
        grade := 'C';
      end;
  else
    begin
      grade := 'F';
    end;
  end;
  WriteLn('Grade: ', grade);
end.
