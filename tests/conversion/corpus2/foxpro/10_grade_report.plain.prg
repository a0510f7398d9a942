LOCAL nA, nB, nF
STORE 0 TO nA, nB, nF
USE students
SCAN
   DO CASE
      CASE score >= 85
         nA = nA + 1
      CASE score >= 60
         nB = nB + 1
      OTHERWISE
         nF = nF + 1
         IF score < 30
            ? name, "needs help"
         ENDIF
   ENDCASE
ENDSCAN
USE
? "A:", nA, "B:", nB, "F:", nF
