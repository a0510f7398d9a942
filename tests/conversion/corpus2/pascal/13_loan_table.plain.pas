program LoanTable;
const
  MONTHS = 12;
var
  principal, rate, payment, interest : Real;
  month    : Integer;
  answer   : Char;
begin
  Write('Principal: ');
  ReadLn(principal);
  Write('Rate (% a year): ');
  ReadLn(rate);
  rate := rate / 100 / MONTHS;
  payment := principal / MONTHS;
  month := 0;
  WHILE (principal > 0.005) AND (month < 360) DO
  BEGIN
    Inc(month);
    interest := principal * rate;
    IF payment > principal THEN
    BEGIN
      payment := principal;
    END;
    principal := principal - payment;
    WriteLn(month:4, interest:10:2, principal:12:2);
    if month mod MONTHS = 0 then
    begin
      Write('Another year? (y/n) ');
      ReadLn(answer);
      if (answer = 'n') or (answer = 'N') then
      begin
        break;
      end;
    end;
  END;
  writeln('Paid off after ', month, ' months');
end.
