int[][] a = {{1, 2}, {3, 4}};
int[][] b = {{5, 6}, {7, 8}};
int[][] p = new int[2][2];
int n = 2;
for (int i = 0; i < n; i++)
{
    for (int j = 0; j < n; j++)
    {
        int s = 0;
        for (int k = 0; k < n; k++)
        {
            s += a[i][k] * b[k][j];
        }
        p[i][j] = s;
    }
}
int trace = 0;
for (int i = 0; i < n; i++)
{
    System.out.println(p[i][0] + " " + p[i][1]);
    trace += p[i][i];
}
if (trace > 100)
{
    System.out.println("big trace");
}
System.out.println("trace " + trace);
