<?php
/* Total of a shopping cart,
   with a discount over a hundred */
$cart = [["pen", 1.5, 10], ["book", 12.0, 3], ["bag", 30.0, 1]];
$total = 0;
foreach ($cart as $line) {
    $sub = $line[1] * $line[2];
    if ($sub > 20) {
        echo "{$line[0]}: $sub (big line)\n";
    } else {
        echo "{$line[0]}: $sub\n";
    }
    $total += $sub;
}
if ($total > 100) {
    $total *= 0.9;   // ten percent off
}
printf("Total %.2f\n", $total);
echo "items " . count($cart) . "\n";
echo "end\n";
