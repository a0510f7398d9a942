int limit = 50;
int count = 0;
int n = 2;
while (n < limit)
{
    boolean prime = true;
    int d = 2;
    while (d * d <= n)
    {
        if (n % d == 0)
        {
            prime = false;
            break;
        }
        d++;
    }
    if (prime)
    {
        if (count % 10 == 0)
        {
            System.out.println();
        }
    }
    else
    {
        n++;
        continue;
    }
    System.out.print(n + " ");
    count++;
    n++;
}
System.out.println();
System.out.println(count + " primes");
