$prices = [12.5, 3.99, 25.0, 7.25];
$quantities = [2, 10, 1, 4];
$total = 0;
$items = 0;
for ($i = 0; $i < count($prices); $i++)
{
    $line = $prices[$i] * $quantities[$i];
    $total += $line;
    $items += $quantities[$i];
    if ($quantities[$i] > 5)
    {
        echo "bulk line $i\n";
    }
}
if ($total > 100)
{
    $total = $total * 0.9;
    echo "10% off\n";
}
else
{
    if ($items > 12)
    {
        $total -= 5;
    }
}
$shipping = 4.95;
if ($total > 75)
{
    $shipping = 0;
}
echo "total " . ($total + $shipping) . "\n";
