String s = "Hello, World 2024!";
int letters = 0, digits = 0, spaces = 0, others = 0;
for (int i = 0; i < s.length(); i++)
{
    char ch = s.charAt(i);
    if (Character.isLetter(ch))
    {
        letters++;
    }
    else
    {
        if (Character.isDigit(ch))
        {
            digits++;
        }
        else
        {
            if (ch == ' ')
            {
                spaces++;
            }
            else
            {
                others++;
            }
        }
    }
}
System.out.println("letters " + letters);
System.out.println("digits " + digits);
System.out.println("spaces " + spaces);
System.out.println("others " + others);
int ifCount = letters + digits;
System.out.println(ifCount);
System.out.println("-");
System.out.println("--");
System.out.println("---");
