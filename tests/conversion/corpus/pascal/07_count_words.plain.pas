program CountWords;
var
  s: string;
  i, words: Integer;
  inWord: Boolean;
begin
  ReadLn(s);
  words := 0;
  inWord := False;
  for i := 1 to Length(s) do
  begin
    if s[i] = ' ' then
    begin
      inWord := False;
    end
    else
    begin
      if not inWord then
      begin
        words := words + 1;
        inWord := True;
      end;
    end;
  end;
  WriteLn('Words: ', words);
  WriteLn('It''s done { really }');
end.
