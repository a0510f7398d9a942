program Bubble;
const
  N = 10;
var
  a: array[1..N] of Integer;
  i, t: Integer;
  swapped: Boolean;
begin
  for i := 1 to N do
  begin
    a[i] := Random(100);
  end;
  repeat
    swapped := False;
    for i := 1 to N - 1 do
    begin
      if a[i] > a[i + 1] then
      begin
        t := a[i];
        a[i] := a[i + 1];
        a[i + 1] := t;
        swapped := True;
      end;
    end;
  until not swapped;
  WriteLn('sorted');
end.
