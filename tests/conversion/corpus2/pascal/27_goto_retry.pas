program ReadPositive;
label
  again, finish;
var
  n, tries: integer;
  line: string;
  code: integer;
begin
  tries := 0;
again:
  tries := tries + 1;
  write('A positive number: ');
  readln(line);
  val(line, n, code);
  if code <> 0 then
  begin
    writeln('"', line, '" is no number');
    if tries < 3 then goto again else goto finish;
  end;
  if n <= 0 then begin
    writeln('Positive, please');
    goto again
  end;
  while n > 1 do
    if odd(n) then n := 3 * n + 1 else n := n div 2;
finish:
  writeln('Tries: ', tries);
  if code = 0 then writeln('Reached ', n);
end.
