<?php
$found = 0;
for ($n = 2; $n < 50; $n++)
{
	$prime = true;
	for ($d = 2; $d * $d <= $n; $d++)
	{
		if ($n % $d == 0)
		{
			$prime = false;
			break;
		}
	}
	if (!$prime)
	{
		continue;
	}
	echo $n, " ";
	$found++;
}
echo "\n$found primes\n";
