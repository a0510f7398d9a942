* Weekly payroll
* Rates and overtime rules changed in 2023
LOCAL nPay, nHours, nRate
USE employees
SCAN   && all staff, active or not
   nHours = hours
   nRate = rate
   * overtime above 40 hours
   IF nHours > 40
      nPay = 40 * nRate + (nHours - 40) * nRate * 1.5
   ELSE
      nPay = nHours * nRate
   ENDIF
   DO CASE   && deductions by band
      CASE nPay > 2000
         nTax = nPay * 0.3
      CASE nPay > 1000  && middle band
         nTax = nPay * 0.2
      OTHERWISE
         nTax = nPay * 0.1
   ENDCASE
   REPLACE netpay WITH nPay - nTax
ENDSCAN
USE
RETURN
