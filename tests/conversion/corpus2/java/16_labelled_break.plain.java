int[][] grid = new int[5][5];
for (int r = 0; r < 5; r++)
{
    for (int c = 0; c < 5; c++)
    {
        grid[r][c] = r * 5 + c;
    }
}
int target = 17, foundR = -1, foundC = -1;
search:
for (int r = 0; r < 5; r++)
{
    for (int c = 0; c < 5; c++)
    {
        if (grid[r][c] == target)
        {
            foundR = r;
            foundC = c;
            break search;
        }
    }
}
System.out.println(foundR >= 0 ? "at " + foundR + "," + foundC : "missing");
