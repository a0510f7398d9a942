program Grades;
var
  score, total, n: Integer;
  letter: Char;
begin
  total := 0;
  n := 0;
  ReadLn(score);
  while score >= 0 do
  begin
    if score >= 90 then
    begin
      letter := 'A';
    end
    else
    begin
      if score >= 80 then
      begin
        letter := 'B';
      end
      else
      begin
        if score >= 70 then
        begin
          letter := 'C';
        end
        else
        begin
          if score >= 60 then
          begin
            letter := 'D';
          end
          else
          begin
            letter := 'F';
            WriteLn('see the teacher');
          end;
        end;
      end;
    end;
    WriteLn(score, ' -> ', letter);
    total := total + score;
    n := n + 1;
    ReadLn(score);
  end;
  if n > 0 then
  begin
    WriteLn('average ', total / n :0:1);
  end;
end.
