*------------------------------------------
* Exercise from the chapter on control structures.
*------------------------------------------
*-- Grade of every student, counted per grade
LOCAL nA, nB, nF
STORE 0 TO nA, nB, nF
USE students
SCAN
   DO CASE
      CASE score >= 85
         nA = nA + 1
      CASE score >= 60   && a pass
         nB = nB + 1
      OTHERWISE
         nF = nF + 1
         IF score < 30 THEN
            ? name, "needs help"
         ENDIF
   ENDCASE
ENDSCAN
USE
? "A:", nA, "B:", nB, "F:", nF
