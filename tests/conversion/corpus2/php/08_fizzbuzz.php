<?php
# FizzBuzz with a tally
$fizz = $buzz = $both = 0;
for ($i = 1; $i <= 30; $i++) {
    if ($i % 15 == 0) {
        echo "FizzBuzz\n"; $both++;
    } elseif ($i % 3 == 0) {
        echo "Fizz\n"; $fizz++;
    } elseif ($i % 5 == 0) {
        echo "Buzz\n"; $buzz++;
    } else {
        echo "$i\n";
    }
}
echo "fizz $fizz\n";
echo "buzz $buzz\n";
echo "both $both\n";
echo "-\n";
echo "--\n";
echo "---\n";
