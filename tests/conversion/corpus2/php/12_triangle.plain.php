<?php
$a = 5;
$b = 5;
$c = 8;
if ($a + $b <= $c || $a + $c <= $b || $b + $c <= $a)
{
    echo "not a triangle\n";
}
else
{
    if ($a == $b && $b == $c)
    {
        $kind = "equilateral";
    }
    else
    {
        if ($a == $b || $b == $c || $a == $c)
        {
            $kind = "isosceles";
        }
        else
        {
            $kind = "scalene";
        }
    }
    echo "$kind\n";
    $s = ($a + $b + $c) / 2;
    $area = sqrt($s * ($s - $a) * ($s - $b) * ($s - $c));
    printf("area %.2f\n", $area);
}
echo "end\n";
