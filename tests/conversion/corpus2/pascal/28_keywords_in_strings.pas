program Parser;
var
  s, word: string;
  i, words, ends: integer;
  beginFound, endFound: boolean;
begin
  s := 'begin x := 1; end; repeat until done';
  words := 0; ends := 0; word := '';
  beginFound := false; endFound := false;
  for i := 1 to length(s) do
  begin
    if s[i] in ['a'..'z', 'A'..'Z'] then
      word := word + s[i]
    else if word <> '' then
    begin
      inc(words);
      if word = 'begin' then beginFound := true
      else if word = 'end' then begin endFound := true; inc(ends) end;
      word := ''
    end
  end;
  if word <> '' then inc(words);
  writeln('words: ', words, ', ''end'' ', ends, ' times');
  if beginFound and endFound then
    writeln('begin ... end found')
  else
    writeln('no block; then what?');
end.
