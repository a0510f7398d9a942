* Invoice totals for the monthly report
* Author: accounts team
SET TALK OFF
nTotal = 0          && running total
nCount = 0
USE invoices
SCAN   && every invoice
   * skip cancelled invoices and other years
   IF status = "C" OR YEAR(inv_date) <> 2024
      LOOP
   ENDIF
   nTotal = nTotal + amount
   nCount = nCount + 1
ENDSCAN
USE
IF nCount > 0  && avoid dividing by zero
   nAverage = nTotal / nCount
ELSE && nothing billed
   nAverage = 0
ENDIF
* show the result
? "Total:", nTotal
? "Average:", nAverage
RETURN
