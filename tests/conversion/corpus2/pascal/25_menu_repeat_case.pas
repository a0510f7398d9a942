program CashRegister;
{ A till that reads a command letter and an amount until Q is typed. }
var
  cmd: char;
  amount, total: real;
  items: integer;
begin
  total := 0; items := 0;
  repeat
    write('Command (S)ale, (R)efund, (T)otal, (Q)uit: ');
    readln(cmd);
    case upcase(cmd) of
      'S': begin
             write('Amount: '); readln(amount);
             if amount > 0 then begin total := total + amount; inc(items) end
             else writeln('An amount must be positive');
           end;
      'R': begin
             write('Amount: '); readln(amount);
             case items of
               0: writeln('Nothing to refund');
               1..9: total := total - amount
             otherwise
               writeln('Ask the manager');
               total := total - amount;
             end;
           end;
      'T': writeln('Total: ', total:8:2, ' for ', items, ' items');
      'Q': ;
    else
      writeln('Unknown command ', cmd)
    end
  until upcase(cmd) = 'Q';
  writeln('Closing with ', total:8:2);
end.
