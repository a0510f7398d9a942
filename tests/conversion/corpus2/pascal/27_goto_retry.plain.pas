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
    if tries < 3 then
    begin
      goto again;
    end
    else
    begin
      goto finish;
    end;
  end;
  if n <= 0 then
  begin
    writeln('Positive, please');
    goto again;
  end;
  while n > 1 do
  begin
    if odd(n) then
    begin
      n := 3 * n + 1;
    end
    else
    begin
      n := n div 2;
    end;
  end;
finish:
  writeln('Tries: ', tries);
  if code = 0 then
  begin
    writeln('Reached ', n);
  end;
end.
