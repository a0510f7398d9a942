LOCAL lnTotal, lnCount, lcNo
lnTotal = 0
lnCount = 0
USE orders ORDER TAG orderno
DO WHILE .T.
   lcNo = SPACE(6)
   @ 5, 10 SAY "Order number:" GET lcNo
   READ
   IF EMPTY(lcNo)
      EXIT
   ENDIF
   SEEK lcNo
   IF !FOUND()
      ? "No order", lcNo
      LOOP
   ENDIF
   IF status = "C"
      LOOP
   ENDIF
   lnCount = lnCount + 1
   lnTotal = lnTotal + amount
   IF lnCount >= 50
      ? "That is enough for one batch"
      EXIT
   ENDIF
ENDDO
? lnCount, "orders,", lnTotal
USE
