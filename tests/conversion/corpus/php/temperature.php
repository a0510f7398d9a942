// Describe a week of temperatures
$temps = [3, 12, 18, 25, 31, -2, 15];
$hot = 0;
for ($d = 0; $d < 7; $d++)
{
    $t = $temps[$d];
    $band = intdiv($t + 10, 10);
    switch ($band)
    {
        // below zero
        case 0:
            echo "freezing\n";
            break;
        case 1:
        case 2:
            echo "cool\n";
            break;
        case 3:
            echo "warm\n";
            break;
        // anything else is hot
        default:
            echo "hot\n";
            $hot++;
    }
}
if ($hot > 0)
{
    echo "$hot hot days\n";
}
