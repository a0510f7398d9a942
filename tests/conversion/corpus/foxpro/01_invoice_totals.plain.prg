SET TALK OFF
nTotal = 0
nCount = 0
USE invoices
SCAN
   IF status = "C" OR YEAR(inv_date) <> 2024
      LOOP
   ENDIF
   nTotal = nTotal + amount
   nCount = nCount + 1
ENDSCAN
USE
IF nCount > 0
   nAverage = nTotal / nCount
ELSE
   nAverage = 0
ENDIF
? "Total:", nTotal
? "Average:", nAverage
RETURN
