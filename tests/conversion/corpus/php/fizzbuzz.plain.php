$limit = 30;
$fizz = 0; $buzz = 0; $both = 0;
for ($i = 1; $i <= $limit; $i++)
{
    if ($i % 15 == 0)
    {
        echo "FizzBuzz\n";
        $both++;
    }
    else
    {
        if ($i % 3 == 0)
        {
            echo "Fizz\n";
            $fizz++;
        }
        else
        {
            if ($i % 5 == 0)
            {
                echo "Buzz\n";
                $buzz++;
            }
            else
            {
                echo $i . "\n";
            }
        }
    }
}
echo "fizz $fizz, buzz $buzz, both $both\n";
if ($both > 1)
{
    echo "more than one FizzBuzz\n";
}
$ratio = $fizz / $limit;
echo "ratio $ratio\n";
