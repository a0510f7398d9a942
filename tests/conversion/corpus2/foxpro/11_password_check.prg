*------------------------------------------
* Exercise from the chapter on control structures.
* Reads its input, works it out, and prints the result.
*------------------------------------------
*-- A password needs a digit and eight characters
LPARAMETERS tcPass
LOCAL lDigit, i
lDigit = .F.
i = 1
DO WHILE i <= LEN(tcPass) AND !lDigit
   IF ISDIGIT(SUBSTR(tcPass, i, 1))
      lDigit = .T.
   ENDIF
   i = i + 1
ENDDO
IF LEN(tcPass) < 8 ;
   OR !lDigit
   MESSAGEBOX("Too weak: use eight characters and a digit")
   RETURN .F.
ENDIF
RETURN .T.
