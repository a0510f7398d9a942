program Primes;
var
  i, d: Integer;
  prime: Boolean;
begin
  for i := 2 to 99 do
  begin
    prime := True;
    d := 2;
    while (d * d <= i) and prime do
    begin
      if i mod d = 0 then
      begin
        prime := False;
      end;
      d := d + 1;
    end;
    if prime then
    begin
      Write(i, ' ');
    end;
  end;
  WriteLn;
end.
