{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  ---------------------------------------- }
program GradeChain;
var
  score: Integer;
  grade: Char;
begin
  ReadLn(score);
  if score >= 90 then
    grade := 'A'
  else if score >= 80 then
    grade := 'B'
  else if score >= 70 then
    grade := 'C'
  else
    grade := 'F';
  WriteLn('Grade: ', grade);
end.
