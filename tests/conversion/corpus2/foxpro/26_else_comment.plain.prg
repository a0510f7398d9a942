LOCAL lcKey, lcAnswers, lnRight, lnWrong, i
lcKey     = "ABCDABCDAB"
lcAnswers = "ABDDACCDAB"
STORE 0 TO lnRight, lnWrong
FOR i = 1 TO LEN(lcKey)
   IF SUBSTR(lcAnswers, i, 1) == SUBSTR(lcKey, i, 1)
      lnRight = lnRight + 1
   ELSE
      IF SUBSTR(lcAnswers, i, 1) # " "
         lnWrong = lnWrong + 1
      ENDIF
   ENDIF
ENDFOR
IF lnRight >= 6
   ? "Passed with", lnRight
ELSE
   ? "Failed with", lnRight
   IF lnWrong > 3 AND lnRight < 4
      ? "Guessing?"
   ENDIF
ENDIF
? "Wrong:", lnWrong
RETURN
