double[] temps = {12.5, 14.0, 9.5, 11.0, 15.5, 17.0, 13.0};
double sum = 0, lo = temps[0], hi = temps[0];
for (double t : temps)
{
    sum += t;
    if (t < lo)
    {
        lo = t;
    }
    if (t > hi)
    {
        hi = t;
    }
}
double avg = sum / temps.length;
System.out.printf("avg %.1f%n", avg);
System.out.println("low " + lo + " high " + hi);
if (hi - lo > 5)
{
    System.out.println("a changeable week");
}
else
{
    System.out.println("a steady week");
}
System.out.println("sum " + sum);
System.out.println("days " + temps.length);
