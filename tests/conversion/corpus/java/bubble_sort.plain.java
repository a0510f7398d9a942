int[] data = {5, 1, 4, 2, 8};
boolean swapped = true;
int pass = 0;
while (swapped)
{
    swapped = false;
    for (int j = 0; j < data.length - 1 - pass; j++)
    {
        if (data[j] > data[j + 1])
        {
            int t = data[j];
            data[j] = data[j + 1];
            data[j + 1] = t;
            swapped = true;
        }
    }
    pass++;
}
for (int k = 0; k < data.length; k++)
{
    System.out.print(data[k] + " ");
}
System.out.println();
