<?php
$n = 10;
$fib = [0, 1];
while (count($fib) < $n)
{
    $fib[] = $fib[count($fib) - 1] + $fib[count($fib) - 2];
}
foreach ($fib as $i => $f)
{
    if ($f % 2 == 0)
    {
        echo "$i: $f even\n";
    }
    else
    {
        if ($f % 3 == 0)
        {
            echo "$i: $f by three\n";
        }
        else
        {
            echo "$i: $f\n";
        }
    }
}
