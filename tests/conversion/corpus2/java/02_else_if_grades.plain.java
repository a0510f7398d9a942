int[] scores = {95, 82, 71, 40, 88};
int passed = 0;
for (int i = 0; i < scores.length; i++)
{
    char grade;
    if (scores[i] >= 90)
    {
        grade = 'A';
    }
    else
    {
        if (scores[i] >= 80)
        {
            grade = 'B';
        }
        else
        {
            if (scores[i] >= 70)
            {
                grade = 'C';
            }
            else
            {
                grade = 'F';
            }
        }
    }
    if (grade != 'F')
    {
        passed++;
    }
    System.out.println(scores[i] + ": " + grade);
}
System.out.println(passed + " passed");
System.out.println("of " + scores.length);
System.out.println("end");
