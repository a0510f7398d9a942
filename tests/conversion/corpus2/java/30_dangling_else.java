// Nested ifs without braces, a while(true) with break
int stock = 12, ordered = 15;
boolean backorder = false;
if (ordered > 0)
    if (ordered <= stock)
        stock -= ordered;
    else
        backorder = true;
int days = 0;
while (true) {
    days++;
    if (backorder && days == 3) {
        stock += 20;
        backorder = false;
        continue;
    }
    if (!backorder) break;
}
for (int week = 1; week <= 4; week++)
    if (week % 2 == 0)
        for (int d = 0; d < 2; d++)
            stock--;
    else
        stock -= 3;
System.out.println("stock " + stock + " after " + days + " days");
if (stock < 0) System.out.println("negative!"); else if (stock == 0) System.out.println("empty");
else System.out.println("fine");
System.out.println("checked");
