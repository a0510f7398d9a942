*------------------------------------------
* Exercise from the chapter on control structures.
* Reads its input, works it out, and prints the result.
* Written for the course; change the constants to try other cases.
* Keep the layout: the marker checks it.
* Last changed by the class of this year.
*------------------------------------------
* Reverse a string one character at a time
LPARAMETERS tcText
LOCAL lcOut, i
lcOut = ""
FOR i = LEN(tcText) TO 1 STEP -1
   lcOut = lcOut + SUBSTR(tcText, i, 1)
ENDFOR
IF lcOut == tcText
   ? "A palindrome: ", ;
     tcText
ELSE
   ? lcOut
ENDIF
RETURN lcOut
