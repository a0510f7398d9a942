int parsed = 0;
String[] inputs = {"12", "x", "7"};
for (String s : inputs) {
    try {
        parsed += Integer.parseInt(s);
    } catch (NumberFormatException e) {
        System.out.println("skipped " + s);
    }
}
System.out.println(parsed);
