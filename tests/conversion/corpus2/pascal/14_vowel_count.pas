program VowelCount;
(* Counts vowels, consonants and other characters of a line.
   A classic exercise: the CASE with ranges and lists. *)
var
  s: string;
  i, vowels, consonants, others: integer;
begin
  readln(s);
  vowels := 0; consonants := 0; others := 0;
  for i := 1 to length(s) do
    case UpCase(s[i]) of
      'A', 'E', 'I', 'O', 'U': inc(vowels);
      'B'..'D', 'F'..'H', 'J'..'N', 'P'..'T', 'V'..'Z':
        inc(consonants);
    else
      inc(others)   // digits, blanks, 'end' and the like
    end;
  writeln('vowels:     ', vowels);
  writeln('consonants: ', consonants);
  writeln('others:     ', others);
  if vowels > consonants then writeln('more vowels; rare!');
end.
