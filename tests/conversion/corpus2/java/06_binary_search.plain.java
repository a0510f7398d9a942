int[] v = {2, 5, 8, 12, 16, 23, 38, 56, 72, 91};
int key = 23;
int lo = 0, hi = v.length - 1, found = -1;
while (lo <= hi && found < 0)
{
    int mid = (lo + hi) / 2;
    if (v[mid] == key)
    {
        found = mid;
    }
    else
    {
        if (v[mid] < key)
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid - 1;
        }
    }
}
if (found >= 0)
{
    System.out.println("found at " + found);
}
else
{
    System.out.println("not found");
}
