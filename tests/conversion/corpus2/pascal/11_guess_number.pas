{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  ---------------------------------------- }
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
    if guess < secret then WriteLn('Higher')
    else if guess > secret then WriteLn('Lower');
  until guess = secret;
  WriteLn('Right after ', tries, ' tries');
end.
