# Prints a triangle of stars and counts the rows that are even.
$rows = 6;
$even = 0;
for ($r = 1; $r <= $rows; $r++) { // each row
    $line = "";
    for ($c = 0; $c < $r; $c++) $line .= "*";
    if ($r % 2 == 0) $even++;
    # padding on the left
    $pad = $rows - $r;
    while ($pad > 0) {
        $line = " " . $line;
        $pad--;
    }
    echo $line . "\n";
}
/* summary */ echo "$even even rows\n";
if ($even * 2 == $rows) {
    echo "half of them\n";
}
// done
echo "end\n";
