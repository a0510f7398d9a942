* Customer balances: flags the ones over their credit limit
* Called from the month-end menu.
LOCAL lnLimit, lnBalance, lnOver, lcName
lnLimit = 5000
lnOver = 0
USE customers IN 0 SHARED
SELECT customers
GO TOP
DO WHILE NOT EOF()   && every customer
	lnBalance = customers.balance
	lcName = ALLTRIM(customers.name)
   IF lnBalance > lnLimit AND ;
      NOT customers.exempt   && exempt ones are fine
      lnOver = lnOver + 1
      ? lcName, lnBalance
      IF lnBalance > 2 * lnLimit
         ? "  -- twice the limit, call them"
      ENDIF
   ENDIF
   SKIP
ENDDO
USE
? "Over the limit:", lnOver
RETURN lnOver
