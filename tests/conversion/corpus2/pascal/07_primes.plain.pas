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
      if n mod d = 0 then
      begin
        isPrime := False;
      end;
      d := d + 1;
    end;
    if isPrime then
    begin
      Write(n, ' ');
    end;
  end;
  WriteLn;
end.
