int count = 0;
for (int a = 1; a < 20; a++)
{
  for (int b = a; b < 20; b++)
  {
    int c2 = a * a + b * b;
    int c = (int) Math.sqrt(c2);
    if (c * c == c2)
    {
      if (c < 20)
      {
        while (count < 100)
        {
          count++;
          if (count % 2 == 0)
          {
            break;
          }
        }
        System.out.println(a + "," + b + "," + c);
      }
    }
  }
}
System.out.println(count);
