*******************************************
* Main menu dispatcher
*******************************************
LOCAL nChoice
nChoice = 0
DO WHILE nChoice <> 9
   ? "1 - New order"
   ? "2 - List orders"
   ? "9 - Quit"
   INPUT "Choice: " TO nChoice
   DO CASE
      CASE nChoice = 1   && new
         DO neworder
      CASE nChoice = 2   && list
         DO listorders
      CASE nChoice = 9
         * leave the loop at the top
         ? "Bye"
      OTHERWISE  && anything else
         ? "Unknown choice"
   ENDCASE
ENDDO
RETURN
