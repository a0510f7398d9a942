program Calculator;
var
  a, b, r: real;
  op: char;
  ok: boolean;
begin
  repeat
    write('a op b: ');
    readln(a, op, b);
    ok := true;
    case op of
      '+' :
        begin
          r := a + b;
        end;
      '-' :
        begin
          r := a - b;
        end;
      '*', 'x' :
        begin
          r := a * b;
        end;
      '/' :
        begin
          if b = 0 then
          begin
            writeln('no division by zero');
            ok := false;
          end
          else
          begin
            r := a / b;
          end;
        end;
      'q' :
        begin
          ok := false;
        end;
      else
        begin
          writeln('unknown operator ''', op, '''');
          ok := false;
        end;
    end;
    if ok then
    begin
      writeln('= ', r:0:4);
    end;
  until op = 'q';
end.
