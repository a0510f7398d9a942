STORE 0 TO nEven, nOdd
FOR n = 1 TO 20
   IF MOD(n, 2) = 0
      nEven = nEven + n
   ELSE
      nOdd = nOdd + n
   ENDIF
ENDFOR
n = 100
DO WHILE n > 1
   IF MOD(n, 2) = 0
      n = n / 2
   ELSE
      n = 3 * n + 1
   ENDIF
   ?? n
ENDDO
DO CASE
   CASE nEven > nOdd
      ? "even wins"
   OTHERWISE
      ? "odd wins"
ENDCASE
