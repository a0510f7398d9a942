program CashRegister;
var
  cmd: char;
  amount, total: real;
  items: integer;
begin
  total := 0;
  items := 0;
  repeat
    write('Command (S)ale, (R)efund, (T)otal, (Q)uit: ');
    readln(cmd);
    case upcase(cmd) of
      'S':
      begin
        write('Amount: ');
        readln(amount);
        if amount > 0 then
        begin
          total := total + amount;
          inc(items);
        end
        else
        begin
          writeln('An amount must be positive');
        end;
      end;
      'R':
      begin
        write('Amount: ');
        readln(amount);
        case items of
          0:
          begin
            writeln('Nothing to refund');
          end;
          1..9:
          begin
            total := total - amount;
          end;
          else
          begin
            writeln('Ask the manager');
            total := total - amount;
          end;
        end;
      end;
      'T':
      begin
        writeln('Total: ', total:8:2, ' for ', items, ' items');
      end;
      'Q':
      begin
      end;
      else
      begin
        writeln('Unknown command ', cmd);
      end;
    end;
  until upcase(cmd) = 'Q';
  writeln('Closing with ', total:8:2);
end.
