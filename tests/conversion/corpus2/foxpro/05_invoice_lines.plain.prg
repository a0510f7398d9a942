LPARAMETERS nInvoice
LOCAL nTotal, nLine
nTotal = 0
SELECT lines
SCAN FOR invoice = nInvoice
   nLine = qty * price
   IF nLine > 1000 AND qty > 10
      nLine = nLine * 0.95
   ENDIF
   nTotal = nTotal + nLine
ENDSCAN
nTotal = ROUND(nTotal * 1.2, 2)
IF nTotal > 0
   ? "Invoice", nInvoice, "total", nTotal
ENDIF
RETURN nTotal
