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
      Begin
         If guess < secret Then
         Begin
            WriteLn('Higher');
         End
         Else
         Begin
            WriteLn('Lower');
         End;
      End;
   Until done Or (tries >= 7) Or (guess = 0);
   If done Then
   Begin
      WriteLn('Right in ', tries, ' tries');
   End
   Else
   Begin
      If guess = 0 Then
      Begin
         WriteLn('Given up');
      End
      Else
      Begin
         WriteLn('It was ', secret);
      End;
   End;
End.
