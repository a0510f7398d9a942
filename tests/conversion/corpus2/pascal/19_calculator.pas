program Calculator;
// A four-function calculator; 'q' ends it
var
  a, b, r: real;
  op: char;
  ok: boolean;
begin
  repeat
    write('a op b: '); readln(a, op, b);
    ok := true;
    case op of
      '+': r := a + b;
      '-': r := a - b;
      '*', 'x': r := a * b;
      '/': if b = 0 then begin
             writeln('no division by zero');
             ok := false
           end else r := a / b;
      'q': ok := false;
    else begin
      writeln('unknown operator ''', op, '''');
      ok := false;
    end
    end; { case }
    if ok then writeln('= ', r:0:4);
  until op = 'q';
end.
