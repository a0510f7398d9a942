LOCAL cKey
cKey = ""
DO WHILE .T.
   ? "A)dd  L)ist  Q)uit"
   cKey = UPPER(INKEY(0))
   DO CASE
   CASE cKey = "A"
      DO AddRecord
   CASE cKey = "L"
      DO ListRecords
   CASE cKey = "Q"
      EXIT
   ENDCASE
ENDDO
? "Goodbye"
RETURN
