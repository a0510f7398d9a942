LOCAL laAmounts[5], lnTotal, lnItem, lnCount
laAmounts[1] = 10
laAmounts[2] = 25.5
laAmounts[3] = -4
laAmounts[4] = 0
laAmounts[5] = 12
lnTotal = 0
lnCount = 0
FOR EACH lnItem IN laAmounts
   IF lnItem <= 0
      LOOP
   ENDIF
   lnTotal = lnTotal + lnItem
   lnCount = lnCount + 1
ENDFOR
? "Total:", lnTotal
? "Positive items:", lnCount
IF lnCount > 0
   ? "Average:", lnTotal / lnCount
ENDIF
RETURN lnTotal
