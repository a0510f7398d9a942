Map<String, Integer> counts = new HashMap<>();
String text = "the cat and the hat and the bat";
for (String w : text.split(" "))
{
    if (w.isEmpty())
    {
        continue;
    }
    counts.put(w, counts.getOrDefault(w, 0) + 1);
}
List<Map.Entry<String, Integer>> entries = new ArrayList<>(counts.entrySet());
entries.sort((a, b) -> b.getValue() - a.getValue());
int shown = 0;
for (Map.Entry<String, Integer> e : entries)
{
    System.out.println(e.getKey() + " {" + e.getValue() + "}");
    if (++shown >= 3)
    {
        break;
    }
}
System.out.println(counts.size() + " different words");
