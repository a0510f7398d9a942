{ ----------------------------------------
  Exercise from the chapter on control structures.
  ---------------------------------------- }
program Primes;
var
  n, d: Integer;
  isPrime: Boolean;
begin
  for n := 2 to 50 do
  begin
    isPrime := True;
    d := 2;
    while (d * d <= n) and isPrime do
    begin
      if n mod d = 0 then isPrime := False;
      d := d + 1;
    end;
    if isPrime then Write(n, ' ');
  end;
  WriteLn;
end.
