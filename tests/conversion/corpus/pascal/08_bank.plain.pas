program Bank;
var
  balance, rate: Real;
  years: Integer;
begin
  balance := 1000;
  rate := 0.05;
  years := 0;
  repeat
    balance := balance * (1 + rate);
    years := years + 1;
    if years mod 10 = 0 then
    begin
      WriteLn(years, ' years: ', balance:0:2);
    end;
  until balance >= 2000;
  case years of
    1..10:
      begin
        WriteLn('fast');
      end;
  else
    begin
      WriteLn('slow');
    end;
  end;
  WriteLn('Years: ', years);
end.
