<?php
/*
 * Exercise from the chapter on control structures.
 */
# Shipping cost by weight, with elseif
$weight = 7.5;
$cost = 0;
if ($weight <= 1) {
    $cost = 3;
} elseif ($weight <= 5) {
    $cost = 6;
} elseif ($weight <= 10) {
    $cost = 9;
} else {
    $cost = 15;
}
echo "Cost: $cost\n";
if ($cost > 8) echo "heavy parcel\n";
$label = "if this then that";   // keywords in a string
echo $label . "\n";
echo "weight $weight\n";
echo "end\n";
