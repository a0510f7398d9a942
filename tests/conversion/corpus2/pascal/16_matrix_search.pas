program MatrixSearch;
{ Looks for a value in a 4 x 4 table; leaves both loops when found }
const N = 4;
var
  m: array[1..N, 1..N] of integer;
  r, c, target: integer;
  found: boolean;
begin
  for r := 1 to N do
    for c := 1 to N do
      m[r, c] := r * c;
  target := 6;
  found := false;
  r := 1;
  while (r <= N) and not found do
  begin
    c := 1;
    while (c <= N) and not found do
    begin
      if m[r, c] = target then
        found := true
      else
        c := c + 1;
    end;
    if not found then r := r + 1;
  end;
  if found then
    writeln('found at ', r, ',', c)
  else
    writeln('not there');
end.
