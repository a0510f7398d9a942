/**
 * Multiplies two 2 x 2 matrices and prints the product.
 * The sizes are fixed: {@code n = 2}.
 */
int[][] a = {{1, 2}, {3, 4}};
int[][] b = {{5, 6}, {7, 8}};
int[][] p = new int[2][2];
int n = 2;

for (int i = 0; i < n; i++) {          // rows of a
    for (int j = 0; j < n; j++) {      // columns of b
        int s = 0;
        for (int k = 0; k < n; k++) {
            s += a[i][k] * b[k][j];
        } // k
        p[i][j] = s;
    } // j
} // i

/* Print it row by row,
 * with the trace at the end. */
int trace = 0;
for (int i = 0; i < n; i++) {
    System.out.println(p[i][0] + " " + p[i][1]);
    trace += p[i][i];
}
if (trace > 100) { System.out.println("big trace"); }
System.out.println("trace " + trace);
