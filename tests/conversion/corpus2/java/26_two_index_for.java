// Reverse an array in place and test for a palindrome
char[] word = "racecar".toCharArray();
int n = word.length;
boolean palindrome = true;
for (int i = 0, j = n - 1; i < j; i++, j--) {
    if (word[i] != word[j]) { palindrome = false; break; }
}
char[] copy = word.clone();
for (int i = 0, j = n - 1; i < j; i++, j--) {
    char t = copy[i];
    copy[i] = copy[j];
    copy[j] = t;
}
int vowels = 0;
for (char ch : copy)
    switch (ch) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
            vowels++;
    }
System.out.println(new String(copy) + (palindrome ? " is" : " is not") + " a palindrome");
System.out.println(vowels + " vowels");
int left = 0, right = n;
while (left < right) right--;
System.out.println("met at " + right);
if (n % 2 == 1)
    System.out.println("middle letter " + word[n / 2]);
System.out.println("done");
