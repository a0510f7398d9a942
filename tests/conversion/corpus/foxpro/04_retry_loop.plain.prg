LOCAL nTries, lOpen
nTries = 0
lOpen = .F.
DO WHILE !lOpen AND nTries < 5
   nTries = nTries + 1
   TRY
      USE customers EXCLUSIVE
      lOpen = .T.
   CATCH
      = INKEY(1)
   ENDTRY
ENDDO
IF !lOpen
   MESSAGEBOX("Table is busy")
   RETURN .F.
ENDIF
nActive = 0
SCAN
   IF active
      nActive = nActive + 1
   ENDIF
ENDSCAN
? nActive
RETURN .T.
