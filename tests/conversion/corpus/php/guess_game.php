// Guess a number between 1 and 100 by halving.
$secret = 37;
$low = 1;
$high = 100;
$tries = 0;
do {
    $guess = intdiv($low + $high, 2);
    $tries++;
    if ($guess < $secret) {
        $low = $guess + 1;      // go up
    } else if ($guess > $secret) {
        $high = $guess - 1;     // go down
    }
    /* $guess == $secret ends the loop
       below */
} while ($guess != $secret && $tries < 10);
if ($guess == $secret) {
    echo "found $secret in $tries tries\n";
} else {
    echo "gave up\n";
}
$rating = "fair";
if ($tries <= 5) $rating = "good";
echo "rating: $rating\n";
