program Averages;
const
  N = 10;
var
  marks: array[1..N] of integer;
  i, sum, best: integer;
  avg: real;
begin
  sum := 0;
  best := -1;
  for i := 1 to N do
  begin
    marks[i] := random(101);
    {$IFDEF DEBUG}
    writeln('mark ', i, ' = ', marks[i]);
    {$ENDIF}
    sum := sum + marks[i];
    if marks[i] > best then
    begin
      best := marks[i];
    end;
  end;
  avg := sum / N;
  writeln('Average: ', avg:6:2);
  {$IFDEF DEBUG}
  writeln('sum = ', sum);
  {$ELSE}
  writeln('done');
  {$ENDIF}
  if avg >= 50 then
  begin
    writeln('The class passed');
  end
  else
  begin
    writeln('The class failed');
    writeln('Best mark was ', best);
  end;
end.
