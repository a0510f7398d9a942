double balance = 100.0;
int[] kinds = {1, 2, 2, 3, 1};
double[] amounts = {50.0, 30.0, 500.0, 0.0, 20.0};
int refused = 0;
for (int t = 0; t < kinds.length; t++)
{
    double amount = amounts[t];
    switch (kinds[t])
    {
        case 1:
            balance += amount;
            break;
        case 2:
            if (amount <= balance)
            {
                balance -= amount;
            }
            else
            {
                refused++;
                System.out.println("refused " + amount);
            }
            break;
        default:
            balance = balance * 1.01;
    }
}
if (refused > 0)
{
    System.out.println(refused + " refused");
}
System.out.println("balance " + balance);
