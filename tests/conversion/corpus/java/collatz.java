// Collatz steps for the numbers 1 to 9.
int longest = 0;
int best = 1;
int start = 1;
do
{
    long x = start;
    int steps = 0;
    while (x != 1) {
        if (x % 2 == 0) x = x / 2;
        else x = 3 * x + 1;
        steps++;
    }
    // keep the longest run
    if (steps > longest) {
        longest = steps;
        best = start;
    }
    start++;
}
// next start
while (start < 10);
System.out.println(best + " takes " + longest + " steps");
