$secret = 37;
$low = 1;
$high = 100;
$tries = 0;
do
{
    $guess = intdiv($low + $high, 2);
    $tries++;
    if ($guess < $secret)
    {
        $low = $guess + 1;
    }
    else
    {
        if ($guess > $secret)
        {
            $high = $guess - 1;
        }
    }
}
while ($guess != $secret && $tries < 10);
if ($guess == $secret)
{
    echo "found $secret in $tries tries\n";
}
else
{
    echo "gave up\n";
}
$rating = "fair";
if ($tries <= 5)
{
    $rating = "good";
}
echo "rating: $rating\n";
