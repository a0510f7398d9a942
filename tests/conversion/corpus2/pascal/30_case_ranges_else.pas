program CharKinds;
var
  line: string;
  i, letters, digits, spaces, others: integer;
  c: char;
begin
  readln(line);
  letters := 0; digits := 0; spaces := 0; others := 0;
  for i := 1 to length(line) do
  begin
    c := line[i];
    case c of
      'a'..'z', 'A'..'Z': letters := letters + 1;
      '0'..'9':
        digits := digits + 1;
      ' ', #9: begin
        spaces := spaces + 1
      end;
    else
      others := others + 1;
      if c = ';' then writeln('semicolon at ', i);
    end;
  end;
  writeln('letters ', letters, ', digits ', digits);
  writeln('spaces ', spaces, ', others ', others);
end.
