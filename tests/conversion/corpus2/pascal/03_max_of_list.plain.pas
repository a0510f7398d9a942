program MaxOfList;
const
  N = 8;
var
  a: array[1..N] of Integer;
  i, best: Integer;
begin
  for i := 1 to N do
  begin
    ReadLn(a[i]);
  end;
  best := a[1];
  for i := 2 to N do
  begin
    if a[i] > best then
    begin
      best := a[i];
    end;
  end;
  WriteLn('Largest: ', best);
end.
