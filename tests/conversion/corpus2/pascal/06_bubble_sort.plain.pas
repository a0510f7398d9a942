program BubbleSort;
const N = 6;
var
  v: array[1..N] of Integer;
  i, j, t: Integer;
  swapped: Boolean;
begin
  for i := 1 to N do
  begin
    ReadLn(v[i]);
  end;
  i := N;
  repeat
    swapped := False;
    for j := 1 to i - 1 do
    begin
      if v[j] > v[j + 1] then
      begin
        t := v[j];
        v[j] := v[j + 1];
        v[j + 1] := t;
        swapped := True;
      end;
    end;
    i := i - 1;
  until not swapped;
  for i := 1 to N do
  begin
    Write(v[i], ' ');
  end;
  WriteLn;
end.
