program DigitSum;
var
	n, sum, digit, steps: longint;
begin
	write('Number: ');
	readln(n);
	if n < 0 then
	begin
		n := -n;
	end;
	steps := 0;
	while n >= 10 do
	begin
		sum := 0;
		repeat
			digit := n mod 10;
			sum := sum + digit;
			n := n div 10;
		until n = 0;
		n := sum;
		steps := steps + 1;
		writeln('step ', steps, ': ', n);
	end;
	writeln('digital root ', n);
end.
