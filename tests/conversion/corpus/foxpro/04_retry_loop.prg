* Try to open the table a few times before giving up
LOCAL nTries, lOpen
nTries = 0
lOpen = .F.
DO WHILE !lOpen AND nTries < 5  && at most five tries
   nTries = nTries + 1
   TRY
      USE customers EXCLUSIVE
      lOpen = .T.
   CATCH
      * someone else has it; wait a second
      = INKEY(1)
   ENDTRY
ENDDO && tries
IF !lOpen
   MESSAGEBOX("Table is busy")  && tell the user
   RETURN .F.
ENDIF
* count the active customers
nActive = 0
SCAN
   IF active
      nActive = nActive + 1
   ENDIF
ENDSCAN
? nActive
RETURN .T.
