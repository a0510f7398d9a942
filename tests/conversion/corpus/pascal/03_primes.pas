(* Primes below one hundred
   by trial division *)
program Primes;
var
  i, d: Integer;
  prime: Boolean;
begin
  for i := 2 to 99 do  // candidates
  begin
    prime := True;
    d := 2;
    { try every divisor up to the square root }
    while (d * d <= i) and prime do
    begin
      if i mod d = 0 then
      begin
        prime := False;
      end;
      d := d + 1;
    end;
    if prime then // print it
    begin
      Write(i, ' ');
    end;
  end;
  WriteLn;
end.
