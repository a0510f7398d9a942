$kinds = ["food", "book", "tool", "food"];
$nets = [10.0, 25.0, 40.0, 5.5];
$gross = 0;
$n = 0;
while ($n < count($kinds))
{
    $kind = $kinds[$n];
    if ($kind == "food")
    {
        $rate = 0.07;
    }
    else
    {
        if ($kind == "book")
        {
            $rate = 0.0;
        }
        else
        {
            $rate = 0.19;
        }
    }
    $tax = $nets[$n] * $rate;
    $gross += $nets[$n] + $tax;
    printf("%-6s %8.2f %6.2f\n", $kind, $nets[$n], $tax);
    $n++;
}
echo "gross: $gross\n";
