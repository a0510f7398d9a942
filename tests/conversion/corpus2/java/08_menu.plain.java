java.util.Scanner in = new java.util.Scanner(System.in);
int choice;
int count = 0;
do
{
    System.out.println("1) add  2) show  0) quit");
    choice = in.nextInt();
    switch (choice)
    {
        case 1:
            count++;
            break;
        case 2:
            System.out.println("count = " + count);
            break;
        case 0:
            System.out.println("bye");
            break;
        default:
            System.out.println("no such choice");
    }
} while (choice != 0);
in.close();
