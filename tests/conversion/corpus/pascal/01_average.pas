{ Average of the numbers typed in,
  ending with a zero }
program Average;
var
  n, count: Integer;
  sum: Real;
begin
  sum := 0;
  count := 0;
  repeat
    ReadLn(n);  // one number per line
    if n <> 0 then
    begin
      sum := sum + n;
      count := count + 1;
    end;
  until n = 0; { the end mark }
  (* report *)
  if count > 0 then
  begin
    WriteLn('Average: ', sum / count:0:2);
  end
  else
  begin
    WriteLn('No numbers {none}');
  end;
end.
