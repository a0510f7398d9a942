// Smallest and largest of a fixed set of readings.
int[] v = {4, 8, 15, 16, 23, 42};
int min = v[0];
int max = v[0];
int sum = 0;

for (int i = 0; i < v.length; i++) {
    if (v[i] < min) min = v[i];   // new smallest
    if (v[i] > max) max = v[i];   // new largest
    sum += v[i];
}

/* The mean is only shown
   when there are readings. */
if (v.length > 0) {
    double mean = (double) sum / v.length;
    System.out.println("mean: " + mean);
} else {
    System.out.println("no readings");
}

// Spread of the readings
int spread = max - min;
if (spread > 10) {
    System.out.println("wide: " + spread);
}
System.out.println("min " + min + " max " + max);
