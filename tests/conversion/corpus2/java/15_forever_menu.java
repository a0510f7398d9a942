Scanner in = new Scanner(System.in);
int balance = 0;
for (;;) {
	System.out.print("1=add 2=take 0=quit > ");
	int choice = in.nextInt();
	if (choice == 0) break;
	switch (choice) {
		case 1:
			balance += in.nextInt();
			break;
		default:
			System.out.println("unknown choice");
			break;
		case 2: {
			int amount = in.nextInt();
			if (amount > balance) {
				System.out.println("not enough");
			} else {
				balance -= amount;
			}
			break;
		}
	}
}
System.out.println("balance " + balance);
