<?php
$items = ["tea", "coffee", "cocoa"];
$i = 0;
$n = count($items);
while ($i < $n)
{
    echo "<li>" . $items[$i] . "</li>\n";
    $i++;
}
if ($n > 2)
{
    echo "many\n";
}
else
{
    echo "few\n";
}
for ($j = 0; $j < 2; $j++)
{
    echo $j;
}
echo "\n";
echo "done\n";
