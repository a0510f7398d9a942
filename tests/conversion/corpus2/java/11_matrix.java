// Transpose of a small matrix
int[][] m = {{1, 2, 3}, {4, 5, 6}};
int[][] t = new int[3][2];
for (int r = 0; r < 2; r++)
    for (int c = 0; c < 3; c++)
        t[c][r] = m[r][c];
for (int r = 0; r < 3; r++) {
    for (int c = 0; c < 2; c++) {
        System.out.print(t[r][c] + " ");
    }
    System.out.println();
}
int trace = 0;
for (int i = 0; i < 2; i++) trace += m[i][i];
System.out.println("trace " + trace);
System.out.println("rows " + t.length);
System.out.println("cols " + t[0].length);
System.out.println("-");
System.out.println("--");
System.out.println("---");
