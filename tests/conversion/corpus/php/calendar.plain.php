$year = 2024;
$total = 0;
for ($m = 1; $m <= 12; $m++)
{
    if ($m != 2)
    {
        switch ($m)
        {
            case 4: case 6:
            case 9: case 11:
                $days = 30;
                break;
            default:
                $days = 31;
        }
    }
    else
    {
        if (($year % 4 == 0 && $year % 100 != 0) || $year % 400 == 0)
        {
            $days = 29;
        }
        else
        {
            $days = 28;
        }
    }
    $total += $days;
    echo "$m: $days\n";
}
echo "$year has $total days\n";
