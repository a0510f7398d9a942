LOCAL otherwiseFlag, endCount, doneCount, lcText
otherwiseFlag = .T.
endCount = 0
doneCount = 0
lcText = "do while endif"
FOR i = 1 TO 10
   IF otherwiseFlag
      endCount = endCount + i
   ELSE
      doneCount = doneCount + 1
   ENDIF
   otherwiseFlag = !otherwiseFlag
ENDFOR
? endCount, doneCount, lcText
RETURN endCount
