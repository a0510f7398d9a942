<?php
$secret = random_int(1, 100);
$low = 1;
$high = 100;
$tries = 0;
while (true)
{
    $guess = intdiv($low + $high, 2);
    $tries++;
    if ($guess == $secret)
    {
        break;
    }
    else
    {
        if ($guess < $secret)
        {
            $low = $guess + 1;
        }
        else
        {
            $high = $guess - 1;
        }
    }
}
echo "found $secret in $tries tries\n";
if ($tries <= 7)
{
    echo "as expected\n";
}
echo "low $low\n";
echo "high $high\n";
echo "end\n";
