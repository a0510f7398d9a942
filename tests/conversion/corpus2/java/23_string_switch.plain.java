String cmd = args.length > 0 ? args[0].toLowerCase() : "help";
int code;
switch (cmd)
{
    case "start":
    case "go":
        code = 1;
        break;
    case "stop":
        code = 2;
        break;
    case "if":
        code = 3;
        break;
    default:
        code = 0;
}
if (code == 0 && !cmd.equals("help"))
{
    System.out.println("unknown: " + cmd);
}
System.out.println("code " + code);
