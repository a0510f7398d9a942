// Factorials up to 12, with a check for overflow
long f = 1;
for (int n = 1; n <= 12; n++) {
    f *= n;
    if (f < 0) {
        System.out.println("overflow at " + n);
        break;
    }
    System.out.println(n + "! = " + f);
}
int digits = 0;
long g = f;
do {
    digits++;
    g /= 10;
} while (g > 0);
System.out.println(digits + " digits");
String word = "while (true) { }";   // braces in a string
System.out.println(word);
System.out.println("done");
