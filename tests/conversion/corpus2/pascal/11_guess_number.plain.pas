program GuessNumber;
var
  secret, guess, tries: Integer;
begin
  Randomize;
  secret := Random(100) + 1;
  tries := 0;
  repeat
    Write('Guess: ');
    ReadLn(guess);
    tries := tries + 1;
    if guess < secret then
    begin
      WriteLn('Higher');
    end
    else
    begin
      if guess > secret then
      begin
        WriteLn('Lower');
      end;
    end;
  until guess = secret;
  WriteLn('Right after ', tries, ' tries');
end.
