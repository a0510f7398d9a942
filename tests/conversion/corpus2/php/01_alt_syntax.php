<?php
/*
 * Exercise from the chapter on control structures.
 */
// The alternative syntax of loops and IFs, as templates use it
$items = ["tea", "coffee", "cocoa"];
$i = 0;
$n = count($items);
while ($i < $n):
    echo "<li>" . $items[$i] . "</li>\n";
    $i++;
endwhile;
if ($n > 2):
    echo "many\n";
else:
    echo "few\n";
endif;
for ($j = 0; $j < 2; $j++):
    echo $j;
endfor;
echo "\n";
echo "done\n";
