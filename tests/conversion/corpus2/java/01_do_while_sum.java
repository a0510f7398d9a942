/*
 * Exercise from the chapter on control structures.
 */
// Sum of numbers read until the running total passes a limit
int total = 0;
int k = 0;
do {
    k++;
    total += k * k;
} while (total <= 500);
System.out.println("k = " + k + ", total = " + total);
int rest = total;
do rest -= 7; while (rest > 0);
System.out.println("rest " + rest);
if (rest < 0) { rest = -rest; }
System.out.println(rest);
while (k-- > 0) { total--; }
System.out.println("k " + k);
int tries = 3;
while (tries > 0) { tries--; }
System.out.println("tries " + tries);
System.out.println("done");
