*------------------------------------------
* Exercise from the chapter on control structures.
*------------------------------------------
*-- Total of an invoice, with a discount on large lines
LPARAMETERS nInvoice
LOCAL nTotal, nLine
nTotal = 0
SELECT lines
SCAN FOR invoice = nInvoice
   nLine = qty * price
   IF nLine > 1000 ;
      AND qty > 10
      nLine = nLine * 0.95   && five percent off
   ENDIF
   nTotal = nTotal + nLine
ENDSCAN
*-- tax on the whole
nTotal = ROUND(nTotal * 1.2, 2)
IF nTotal > 0
   ? "Invoice", nInvoice, "total", nTotal
ENDIF
RETURN nTotal
