int a = 84, b = 36;
int x = a, y = b;
while (y != 0)
{
    int t = x % y;
    x = y;
    y = t;
}
int gcd = x;
int lcm = a / gcd * b;
System.out.println("gcd " + gcd);
System.out.println("lcm " + lcm);
if (gcd == 1)
{
    System.out.println("coprime");
}
else
{
    System.out.println("common factor " + gcd);
}
System.out.println("a " + a);
System.out.println("b " + b);
System.out.println("end");
