* Old code with keywords cut to four letters, as it used to be typed
STORE 0 TO nEven, nOdd
FOR n = 1 TO 20
   IF MOD(n, 2) = 0
      nEven = nEven + n
   ELSE
      nOdd = nOdd + n
   ENDI
ENDF
n = 100
DO WHIL n > 1
   IF MOD(n, 2) = 0
      n = n / 2
   ELSE
      n = 3 * n + 1
   ENDI
   ?? n
ENDD
DO CASE
   CASE nEven > nOdd
      ? "even wins"
   OTHE
      ? "odd wins"
ENDC
