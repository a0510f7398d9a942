<?php
$days = 30;
$first = 3;
echo "<table><tr>";
for ($blank = 0; $blank < $first; $blank++)
{
    echo "<td></td>";
}
for ($d = 1; $d <= $days; $d++)
{
    echo "<td>$d</td>";
    if (($d + $first) % 7 == 0)
    {
        echo "</tr><tr>";
    }
}
echo "</tr></table>\n";
$weeks = ceil(($days + $first) / 7);
echo "$weeks weeks\n";
echo "-\n";
echo "--\n";
echo "---\n";
