long n = 27;
int steps = 0;
long peak = n;
while (n != 1) {   // until it reaches 1
    if (n % 2 == 0)
        n /= 2;
    else
        n = 3 * n + 1;
    if (n > peak) peak = n;
    steps++;
}
System.out.println(steps + " steps, peak " + peak);
do {
    steps -= 10;
} while (steps > 0 && !(steps % 7 == 0));
System.out.println(steps);
