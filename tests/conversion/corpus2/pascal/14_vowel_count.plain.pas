program VowelCount;
var
  s: string;
  i, vowels, consonants, others: integer;
begin
  readln(s);
  vowels := 0;
  consonants := 0;
  others := 0;
  for i := 1 to length(s) do
  begin
    case UpCase(s[i]) of
      'A', 'E', 'I', 'O', 'U' :
        begin
          inc(vowels);
        end;
      'B'..'D', 'F'..'H', 'J'..'N', 'P'..'T', 'V'..'Z' :
        begin
          inc(consonants);
        end;
      else
        begin
          inc(others);
        end;
    end;
  end;
  writeln('vowels:     ', vowels);
  writeln('consonants: ', consonants);
  writeln('others:     ', others);
  if vowels > consonants then
  begin
    writeln('more vowels; rare!');
  end;
end.
