program MatrixSearch;
const N = 4;
var
  m: array[1..N, 1..N] of integer;
  r, c, target: integer;
  found: boolean;
begin
  for r := 1 to N do
  begin
    for c := 1 to N do
    begin
      m[r, c] := r * c;
    end;
  end;
  target := 6;
  found := false;
  r := 1;
  while (r <= N) and not found do
  begin
    c := 1;
    while (c <= N) and not found do
    begin
      if m[r, c] = target then
      begin
        found := true;
      end
      else
      begin
        c := c + 1;
      end;
    end;
    if not found then
    begin
      r := r + 1;
    end;
  end;
  if found then
  begin
    writeln('found at ', r, ',', c);
  end
  else
  begin
    writeln('not there');
  end;
end.
