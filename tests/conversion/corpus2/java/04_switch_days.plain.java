int month = 4;
int year = 2024;
int days;
switch (month)
{
    case 2:
        if (year % 4 == 0)
        {
            days = 29;
        }
        else
        {
            days = 28;
        }
        break;
    case 4:
    case 6:
    case 9:
    case 11:
        days = 30;
        break;
    default:
        days = 31;
}
System.out.println(month + "/" + year + ": " + days + " days");
System.out.println("done");
