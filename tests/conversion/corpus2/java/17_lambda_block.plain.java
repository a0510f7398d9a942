List<String> names = List.of("ann", "bob", "cyd");
List<String> upper = new ArrayList<>();
names.forEach(n -> {
    if (n.startsWith("b")) {
        upper.add(n.toUpperCase());
    }
});
Runnable r = () -> System.out.println("done");
if (!upper.isEmpty())
{
    r.run();
}
System.out.println(upper);
