int a = 7, b = 3, x, y = 0;
if (a > b)
{
    x = a;
}
else
{
    x = b;
}
while (y < x)
{
    y += 2;
}
for (int i = 0; i < 3; i++)
{
    System.out.println(i);
}
if (x == y)
{
    System.out.println("equal");
}
else
{
    System.out.println("not equal");
}
for (int j = 0; j < 2; j++)
{
    y--;
}
System.out.println(x + " " + y);
System.out.println("a " + a);
System.out.println("b " + b);
System.out.println("x " + x);
System.out.println("y " + y);
System.out.println("-");
System.out.println("--");
System.out.println("---");
System.out.println("----");
