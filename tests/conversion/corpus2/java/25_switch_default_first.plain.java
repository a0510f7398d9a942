String[] commands = {"push 3", "push 4", "add", "print", "quit"};
int[] stack = new int[16];
int sp = 0;
for (String line : commands)
{
    String[] parts = line.trim().split("\\s+");
    switch (parts[0])
    {
        default:
            System.err.println("unknown command: " + parts[0]);
            break;
        case "push":
            stack[sp++] = Integer.parseInt(parts[1]);
            break;
        case "add":
        case "plus":
            if (sp < 2)
            {
                System.err.println("stack too short");
                break;
            }
            stack[sp - 2] += stack[sp - 1];
            sp--;
            break;
        case "print":
            System.out.println(sp > 0 ? stack[sp - 1] : "(empty)");
            break;
        case "quit":
            System.out.println("bye");
    }
}
System.out.println("left on the stack: " + sp);
