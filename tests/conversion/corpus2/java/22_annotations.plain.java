@SuppressWarnings("unchecked")
List<Object> raw = (List<Object>) source;
final int limit = 10;
int i = 0, j = 10;
for (i = 0, j = 10; i < j; i++, j--)
{
    if (i + j != limit)
    {
        System.out.println("odd pair " + i + " " + j);
    }
}
while (i-- > 0)
{
}
System.out.println("i = " + i);
