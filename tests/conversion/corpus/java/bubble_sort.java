// Bubble sort, Allman style, with comments everywhere
int[] data = {5, 1, 4, 2, 8};
boolean swapped = true;
int pass = 0;

while (swapped)   // until a pass swaps nothing
{
    swapped = false;
    // one pass over the unsorted part
    for (int j = 0; j < data.length - 1 - pass; j++)
    {
        if (data[j] > data[j + 1])
        {
            // swap the pair
            int t = data[j];
            data[j] = data[j + 1];
            data[j + 1] = t;
            swapped = true;
        }
        // else: already in order
    }
    pass++;
}

/* print the result */
for (int k = 0; k < data.length; k++)
{
    System.out.print(data[k] + " ");
}
System.out.println();
