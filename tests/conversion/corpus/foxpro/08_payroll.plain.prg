LOCAL nPay, nHours, nRate
USE employees
SCAN
   nHours = hours
   nRate = rate
   IF nHours > 40
      nPay = 40 * nRate + (nHours - 40) * nRate * 1.5
   ELSE
      nPay = nHours * nRate
   ENDIF
   DO CASE
      CASE nPay > 2000
         nTax = nPay * 0.3
      CASE nPay > 1000
         nTax = nPay * 0.2
      OTHERWISE
         nTax = nPay * 0.1
   ENDCASE
   REPLACE netpay WITH nPay - nTax
ENDSCAN
USE
RETURN
