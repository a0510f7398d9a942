<?php
for ($i = 10, $j = 0; $i > 0; $i--, $j++)
{
    if ($i == 5)
    {
        echo "halfway\n";
        continue;
    }
    echo $i, "\n";
}
for (;;)
{
    $j--;
    if ($j < 0)
    {
        break;
    }
}
echo "liftoff ($j)\n";
