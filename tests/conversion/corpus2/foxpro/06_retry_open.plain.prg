LOCAL nTries, lOpen
nTries = 0
lOpen = .F.
DO WHILE !lOpen AND nTries < 5
   nTries = nTries + 1
   IF FILE("data.dbf")
      USE data SHARED
      lOpen = USED("data")
   ELSE
      = INKEY(0.5)
   ENDIF
ENDDO
IF lOpen
   ? "Open after", nTries, "tries"
ELSE
   MESSAGEBOX("Cannot open data")
ENDIF
RETURN lOpen
