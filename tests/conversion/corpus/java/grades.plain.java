int[] scores = {91, 78, 85, 62, 45, 99, 70};
int a = 0, b = 0, c = 0, f = 0;
for (int i = 0; i < scores.length; i++)
{
    int s = scores[i];
    char grade;
    if (s >= 90)
    {
        grade = 'A';
        a++;
    }
    else
    {
        if (s >= 80)
        {
            grade = 'B';
            b++;
        }
        else
        {
            if (s >= 65)
            {
                grade = 'C';
                c++;
            }
            else
            {
                grade = 'F';
                f++;
            }
        }
    }
    switch (grade)
    {
        case 'A':
            System.out.println(s + " excellent");
            break;
        case 'F':
            System.out.println(s + " see me");
            break;
        default:
            System.out.println(s + " ok");
    }
}
System.out.println("A:" + a + " B:" + b + " C:" + c + " F:" + f);
