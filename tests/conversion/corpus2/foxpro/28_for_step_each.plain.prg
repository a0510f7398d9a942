LOCAL i, j, laNames[5], loItem, lnLong
FOR i = 10 TO 1 STEP -1
   ?? i
NEXT i
laNames[1] = "Ann"
laNames[2] = "Bob"
laNames[3] = "Christopher"
laNames[4] = "Dora"
laNames[5] = "Evangeline"
lnLong = 0
FOR EACH lcName IN laNames
   IF LEN(lcName) > 5
      lnLong = lnLong + 1
      ? lcName
   ENDIF
ENDFOR
FOR i = 1 TO 3
   FOR j = i TO 3
      ?? i * j
   NEXT
   ?
ENDFOR
? lnLong, "long names"
FOR i = 1 TO 100 STEP 10
   IF i > 50
      EXIT
   ENDIF
   ? i
ENDFOR
