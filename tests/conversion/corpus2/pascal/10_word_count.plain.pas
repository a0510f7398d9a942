program WordCount;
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
        inWord := True;
        words := words + 1;
      end;
    end;
  end;
  WriteLn(words, ' words');
end.
