program Parser;
var
  s, word: string;
  i, words, ends: integer;
  beginFound, endFound: boolean;
begin
  s := 'begin x := 1; end; repeat until done';
  words := 0;
  ends := 0;
  word := '';
  beginFound := false;
  endFound := false;
  for i := 1 to length(s) do
  begin
    if s[i] in ['a'..'z', 'A'..'Z'] then
    begin
      word := word + s[i];
    end
    else
    begin
      if word <> '' then
      begin
        inc(words);
        if word = 'begin' then
        begin
          beginFound := true;
        end
        else
        begin
          if word = 'end' then
          begin
            endFound := true;
            inc(ends);
          end;
        end;
        word := '';
      end;
    end;
  end;
  if word <> '' then
  begin
    inc(words);
  end;
  writeln('words: ', words, ', ''end'' ', ends, ' times');
  if beginFound and endFound then
  begin
    writeln('begin ... end found');
  end
  else
  begin
    writeln('no block; then what?');
  end;
end.
