<?php
/*
 * Exercise from the chapter on control structures.
 */
// Rolling a die until a six comes up
$rolls = 0;
do {
    $die = rand(1, 6);
    $rolls++;
    echo "rolled $die\n";
} while ($die != 6);
echo "a six after $rolls rolls\n";
$countdown = 3;
do echo $countdown--, "\n"; while ($countdown > 0);
if ($rolls == 1) { echo "first time lucky\n"; }
echo "done\n";
echo "rolls $rolls\n";
echo "-\n";
echo "--\n";
echo "---\n";
echo "----\n";
echo "-----\n";
