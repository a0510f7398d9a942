* Grade the answers of one student
* NOTE lines and && comments everywhere
NOTE the answers come in a string of letters
LOCAL lcKey, lcAnswers, lnRight, lnWrong, i
lcKey     = "ABCDABCDAB"
lcAnswers = "ABDDACCDAB"
STORE 0 TO lnRight, lnWrong
FOR i = 1 TO LEN(lcKey)     && one letter a question
   IF SUBSTR(lcAnswers, i, 1) == SUBSTR(lcKey, i, 1) THEN
      lnRight = lnRight + 1
   ELSE && a wrong one, or none given
      IF SUBSTR(lcAnswers, i, 1) # " "
         lnWrong = lnWrong + 1
      ENDIF  && blank answers count nothing
   ENDIF
ENDFOR
IF lnRight >= 6 && pass mark
   ? "Passed with", lnRight
ELSE   && failed
   ? "Failed with", lnRight
   IF lnWrong > 3 ;
      AND lnRight < 4
      ? "Guessing?"
   ENDIF
ENDIF
? "Wrong:", lnWrong
RETURN
