<?php
$prices = ['apple' => 0.5, 'pear' => 0.75, 'melon' => 2.2, 'kiwi' => 0.3];
$total = 0;
$cheap = [];
foreach ($prices as $fruit => $price)
{
    $total += $price;
    if ($price < 0.6)
    {
        $cheap[] = $fruit;
    }
    else
    {
        if ($price > 2)
        {
            echo "$fruit is dear\n";
        }
        else
        {
            echo "$fruit is fair\n";
        }
    }
}
foreach ($cheap as $i => $name)
{
    echo ($i + 1) . ". $name\n";
}
$avg = count($prices) ? $total / count($prices) : 0;
printf("Average %.2f\n", $avg);
for ($i = 0, $n = count($cheap); $i < $n; $i++)
{
    echo strtoupper($cheap[$i]), "\n";
}
while (count($cheap) > 1)
{
    array_pop($cheap);
}
echo "Left: " . implode(', ', $cheap);
