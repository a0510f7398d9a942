*------------------------------------------
* Exercise from the chapter on control structures.
* Reads its input, works it out, and prints the result.
* Written for the course; change the constants to try other cases.
*------------------------------------------
*-- Names that hold keywords are plain names
LOCAL otherwiseFlag, endCount, doneCount, lcText
otherwiseFlag = .T.
endCount = 0
doneCount = 0
lcText = "do while endif"   && keywords in a string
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
