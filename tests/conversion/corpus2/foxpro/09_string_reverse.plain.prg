LPARAMETERS tcText
LOCAL lcOut, i
lcOut = ""
FOR i = LEN(tcText) TO 1 STEP -1
   lcOut = lcOut + SUBSTR(tcText, i, 1)
ENDFOR
IF lcOut == tcText
   ? "A palindrome: ", tcText
ELSE
   ? lcOut
ENDIF
RETURN lcOut
