final double income = 52000.0;
final boolean married = true;
final int children = 2;
double tax;
if (income <= 10000)
{
    tax = 0;
}
else
{
    if (income <= 40000)
    {
        tax = (income - 10000) * 0.2;
    }
    else
    {
        if (income <= 100000)
        {
            tax = 6000 + (income - 40000) * 0.35;
        }
        else
        {
            tax = 27000 + (income - 100000) * 0.45;
        }
    }
}
final double relief = married ? 1500 + children * 500 : children * 500;
tax = tax > relief ? tax - relief : 0;
String band = income > 100000 ? "top" : income > 40000 ? "higher" : "basic";
System.out.printf("Tax %.2f (%s band)%n", tax, band);
