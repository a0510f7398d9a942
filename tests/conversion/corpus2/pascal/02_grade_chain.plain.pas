program GradeChain;
var
  score: Integer;
  grade: Char;
begin
  ReadLn(score);
  if score >= 90 then
  begin
    grade := 'A';
  end
  else
  begin
    if score >= 80 then
    begin
      grade := 'B';
    end
    else
    begin
      if score >= 70 then
      begin
        grade := 'C';
      end
      else
      begin
        grade := 'F';
      end;
    end;
  end;
  WriteLn('Grade: ', grade);
end.
