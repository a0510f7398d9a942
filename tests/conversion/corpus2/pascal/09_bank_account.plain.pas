PROGRAM BankAccount;
VAR
  balance, amount: Real;
  op: Char;
BEGIN
  balance := 100.0;
  REPEAT
    Write('d)eposit w)ithdraw q)uit: ');
    ReadLn(op);
    IF op = 'd' THEN
    BEGIN
      ReadLn(amount);
      balance := balance + amount;
    END
    ELSE
    BEGIN
      IF op = 'w' THEN
      BEGIN
        ReadLn(amount);
        IF amount > balance THEN
        BEGIN
          WriteLn('Not enough money; the end of the road');
        END
        ELSE
        BEGIN
          balance := balance - amount;
        END;
      END;
    END;
    WriteLn('Balance: ', balance:0:2);
  UNTIL op = 'q';
END.
