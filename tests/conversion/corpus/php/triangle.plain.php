$rows = 6;
$even = 0;
for ($r = 1; $r <= $rows; $r++)
{
    $line = "";
    for ($c = 0; $c < $r; $c++)
    {
        $line .= "*";
    }
    if ($r % 2 == 0)
    {
        $even++;
    }
    $pad = $rows - $r;
    while ($pad > 0)
    {
        $line = " " . $line;
        $pad--;
    }
    echo $line . "\n";
}
echo "$even even rows\n";
if ($even * 2 == $rows)
{
    echo "half of them\n";
}
echo "end\n";
