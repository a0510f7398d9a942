program Grades;
var
  score, total, n: Integer;
  letter: Char;
begin
  total := 0; n := 0;
  ReadLn(score);
  while score >= 0 do begin
    if score >= 90 then letter := 'A'
    else if score >= 80 then letter := 'B'
    else if score >= 70 then letter := 'C'
    else if score >= 60 then letter := 'D'
    else begin
      letter := 'F';
      WriteLn('see the teacher');
    end;
    WriteLn(score, ' -> ', letter);
    total := total + score; n := n + 1;
    ReadLn(score);
  end;
  if n > 0 then WriteLn('average ', total / n :0:1);
end.
