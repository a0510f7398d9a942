program Average;
var
  n, count: Integer;
  sum: Real;
begin
  sum := 0;
  count := 0;
  repeat
    ReadLn(n);
    if n <> 0 then
    begin
      sum := sum + n;
      count := count + 1;
    end;
  until n = 0;
  if count > 0 then
  begin
    WriteLn('Average: ', sum / count:0:2);
  end
  else
  begin
    WriteLn('No numbers {none}');
  end;
end.
