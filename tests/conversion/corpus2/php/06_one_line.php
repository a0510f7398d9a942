<?php
// One-line blocks and bodies
$a = 4; $b = 9;
if ($a > $b) { $max = $a; } else { $max = $b; }
while ($a < $max) { $a++; }
for ($i = 0; $i < 3; $i++) echo $i, "\n";
if ($a == $b)
    echo "same\n";
else
    echo "different\n";
echo "max $max\n";
echo "a $a\n";
echo "b $b\n";
echo "-\n";
echo "--\n";
echo "---\n";
echo "----\n";
echo "-----\n";
echo "------\n";
echo "end\n";
