<?php
// Celsius to Fahrenheit, every five degrees, hot marked
for ($c = -10; $c <= 40; $c += 5)
{
	$f = $c * 9 / 5 + 32;
	if ($c >= 30)
	{
		echo "$c C = $f F (hot)\n";
	}
	else
	{
		echo "$c C = $f F\n";
	}
}
$whileHot = false;   # a name that holds a keyword
if ($whileHot) { echo "never\n"; }
echo "-\n";
echo "--\n";
echo "---\n";
echo "----\n";
echo "end\n";
