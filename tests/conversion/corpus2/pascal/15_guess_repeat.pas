Program GuessGame;
Var
   secret, guess, tries : Integer;
   done : Boolean;
Begin
   Randomize;
   secret := Random(100) + 1;
   tries := 0;
   Repeat
      Write('Your guess: ');
      ReadLn(guess);
      tries := tries + 1;
      done := guess = secret;
      If Not done Then
         If guess < secret Then
            WriteLn('Higher')
         Else
            WriteLn('Lower');
   Until done Or (tries >= 7) Or
         (guess = 0);
   If done Then WriteLn('Right in ', tries, ' tries')
   Else If guess = 0 Then WriteLn('Given up')
   Else WriteLn('It was ', secret);
End.
