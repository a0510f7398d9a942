program Grades;
{ Letter grade from a score in tens }
var
  score: Integer;
  grade: Char;
begin
  ReadLn(score);
  case score div 10 of
    10, 9:   // top band
      begin
        grade := 'A';
      end;
    8:
      begin
        grade := 'B';
      end;
    7: { still a pass }
      begin
        grade := 'C';
      end;
  else
    begin
      grade := 'F'; (* everything else *)
    end;
  end; { case }
  WriteLn('Grade: ', grade);
end.
