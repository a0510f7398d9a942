// Allman braces after a tab, as some editors leave them
int n = 10;
int evens = 0;
int odds = 0;
for (int i = 1; i <= n; i++)
	{
    if (i % 2 == 0)
	{
        evens++;
	}
    else
	{
        odds++;
	}
	}
System.out.println("evens " + evens);
System.out.println("odds " + odds);
if (evens == odds)
	{
    System.out.println("balanced");
	}
System.out.println("end");
