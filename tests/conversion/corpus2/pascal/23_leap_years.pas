program LeapYears;
var
  year, first, last, leaps: integer;
  isLeap: boolean;
begin
  first := 1890; last := 1910;
  leaps := 0;
  for year := first to last do begin
    isLeap := false;
    if year mod 4 = 0 then
      if year mod 100 = 0 then
        if year mod 400 = 0 then isLeap := true
        else isLeap := false
      else isLeap := true;
    if isLeap then begin
      leaps := leaps + 1;
      writeln(year, ' is a leap year')
    end
  end;
  writeln(leaps, ' leap years between ', first, ' and ', last);
  if leaps = 0 then
    writeln('none (* at all *)');
end.
