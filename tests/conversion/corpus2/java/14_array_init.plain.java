int[] marks = {55, 72, 91, 38, 64};
int best = Integer.MIN_VALUE, worst = Integer.MAX_VALUE;
double sum = 0;
for (int i = 0; i < marks.length; i++)
{
    sum += marks[i];
    if (marks[i] > best)
    {
        best = marks[i];
    }
    if (marks[i] < worst)
    {
        worst = marks[i];
    }
}
String[][] table = { {"a", "b"}, {"c", "d"} };
System.out.printf("avg %.1f best %d worst %d%n", sum / marks.length, best, worst);
System.out.println(table[1][0]);
