program Savings;
var
  balance, rate, target: real;
  years, month: integer;
  done: boolean;
begin
  write('Start, rate (%), target: ');
  readln(balance, rate, target);
  years := 0;
  done := false;
  repeat
    for month := 12 downto 1 do
    begin
      balance := balance * (1 + rate / 1200);
    end;
    years := years + 1;
    if balance >= target then
    begin
      done := true;
    end;
    if (years mod 5 = 0) and not done then
    begin
      writeln('After ', years, ' years: ', balance:10:2);
    end;
  until done or (years >= 50);
  if done then
  begin
    writeln('Target reached in ', years, ' years');
  end
  else
  begin
    writeln('Not reached in 50 years');
  end;
  while (balance > 0) and (years > 0) do
  begin
    balance := balance - target / 10;
    years := years - 1;
  end;
end.
