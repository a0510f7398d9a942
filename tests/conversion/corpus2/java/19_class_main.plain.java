public class Hello {
    public static void main(String[] args) {
        int n = args.length;
        if (n == 0)
        {
            System.out.println("no arguments");
        }
        for (String a : args)
        {
            System.out.println(a);
        }
    }
}
