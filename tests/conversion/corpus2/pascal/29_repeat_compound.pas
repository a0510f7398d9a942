program Savings;
{ Compound interest month by month until the target is reached.
  Prints a line every five years. }
var
  balance, rate, target: real;
  years, month: integer;
  done: boolean;
begin
  write('Start, rate (%), target: ');
  readln(balance, rate, target);
  years := 0; done := false;
  repeat
    for month := 12 downto 1 do
      balance := balance * (1 + rate / 1200);
    years := years + 1;
    if balance >= target then done := true;
    if (years mod 5 = 0) and not done then
      writeln('After ', years, ' years: ', balance:10:2)
  until done or (years >= 50);
  if done then writeln('Target reached in ', years, ' years')
  else writeln('Not reached in 50 years');
  while (balance > 0) and (years > 0) do begin
    balance := balance - target / 10; years := years - 1
  end
end.
