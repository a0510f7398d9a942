LOCAL i, j, cLine, nCells
nCells = 0
FOR i = 1 TO 9
   cLine = ""
   FOR j = 1 TO 9
      IF i * j < 10
         cLine = cLine + "  " + STR(i * j, 1)
      ELSE
         cLine = cLine + " " + STR(i * j, 2)
      ENDIF
      nCells = nCells + 1
   ENDFOR
   ? cLine
NEXT
? "done", nCells
RETURN
