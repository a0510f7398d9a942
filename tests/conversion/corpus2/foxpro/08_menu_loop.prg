*------------------------------------------
* Exercise from the chapter on control structures.
* Reads its input, works it out, and prints the result.
*------------------------------------------
*-- A small menu until the user quits
LOCAL cKey
cKey = ""
DO WHILE .T.
   ? "A)dd  L)ist  Q)uit"
   cKey = UPPER(INKEY(0))
   DO CASE
   CASE cKey = "A"
      DO AddRecord
   CASE cKey = "L"
      DO ListRecords   && all of them
   CASE cKey = "Q"
      EXIT
   ENDCASE
ENDDO
? "Goodbye"
RETURN
