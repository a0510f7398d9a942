LOCAL nChoice
nChoice = 0
DO WHILE nChoice <> 9
   ? "1 - New order"
   ? "2 - List orders"
   ? "9 - Quit"
   INPUT "Choice: " TO nChoice
   DO CASE
      CASE nChoice = 1
         DO neworder
      CASE nChoice = 2
         DO listorders
      CASE nChoice = 9
         ? "Bye"
      OTHERWISE
         ? "Unknown choice"
   ENDCASE
ENDDO
RETURN
