* Multiplication table, 1 to 9
* Each row is built as one string and printed at once
LOCAL i, j, cLine, nCells
nCells = 0
FOR i = 1 TO 9     && rows
   cLine = ""
   FOR j = 1 TO 9  && columns
      * pad single digits
      IF i * j < 10
         cLine = cLine + "  " + STR(i * j, 1)
      ELSE
         cLine = cLine + " " + STR(i * j, 2)
      ENDIF
      nCells = nCells + 1
   ENDFOR && j
   ? cLine
NEXT && i
NOTE the table is printed to the screen ;
     and to the printer when one is set
? "done", nCells
RETURN
