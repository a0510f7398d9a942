int count = 0;
StringBuilder line = new StringBuilder();
outer:
for (int n = 2; n < 60; n++)
{
    for (int d = 2; d * d <= n; d++)
    {
        if (n % d == 0)
        {
            continue outer;
        }
    }
    line.append(String.format("%4d", n));
    if (++count % 6 == 0)
    {
        System.out.println(line);
        line.setLength(0);
    }
}
if (line.length() > 0)
{
    System.out.println(line);
}
int twin = 0, last = -10;
scan:
while (true)
{
    for (int n = last + 12; n < 60; n++)
    {
        boolean prime = n > 1;
        for (int d = 2; d * d <= n && prime; d++)
        {
            prime = n % d != 0;
        }
        if (!prime)
        {
            continue;
        }
        if (n - last == 2)
        {
            twin++;
        }
        last = n;
        continue scan;
    }
    break;
}
System.out.println(count + " primes, " + twin + " twin pairs");
