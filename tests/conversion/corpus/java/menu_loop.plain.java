Scanner in = new Scanner(System.in);
int choice;
int total = 0;
do
{
    System.out.println("1) add  2) subtract  3) show  0) quit");
    choice = in.nextInt();
    switch (choice)
    {
        case 1:
            total += in.nextInt();
            break;
        case 2:
            total -= in.nextInt();
            break;
        case 3: System.out.println("total: " + total); break;
        case 0:
            System.out.println("bye");
            break;
        default:
            System.out.println("unknown choice " + choice);
    }
}
while (choice != 0);
System.out.println("final: " + total);
