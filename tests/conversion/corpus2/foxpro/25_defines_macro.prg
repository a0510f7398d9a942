*-- Fill a cursor field named at run time
#DEFINE MAX_ROWS 20
#DEFINE CRLF CHR(13) + CHR(10)
LOCAL lcField, lcTable, lnRow, lcList
lcTable = "customers"
lcField = "balance"
USE (lcTable) SHARED
lnRow = 0
lcList = ""
DO WHILE !EOF() AND lnRow < MAX_ROWS
   lnRow = lnRow + 1
   IF &lcField > 1000
      REPLACE &lcField WITH &lcField * 0.98   && a discount for big balances
      lcList = lcList + ALLTRIM(name) + CRLF
   ENDIF
   SKIP
ENDDO
IF !EMPTY(lcList)
   =MESSAGEBOX("Discounted:" + CRLF + lcList, 64, "Done")
ELSE
   WAIT WINDOW "Nothing to discount" NOWAIT
ENDIF
USE
lcCmd = "BROWSE FOR " + lcField + " > 0"
&lcCmd
RETURN
