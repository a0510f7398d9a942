{ ----------------------------------------
  Exercise from the chapter on control structures.
  Reads its input, works it out, and prints the result.
  Written for the course; change the constants to try other cases.
  Keep the layout: the marker checks it.
  Last changed by the class of this year.
  ---------------------------------------- }
program MaxOfList;
const
  N = 8;
var
  a: array[1..N] of Integer;
  i, best: Integer;
begin
  for i := 1 to N do
    ReadLn(a[i]);
  best := a[1];
  for i := 2 to N do
    if a[i] > best then best := a[i];   { keep the larger }
  WriteLn('Largest: ', best);
end.
