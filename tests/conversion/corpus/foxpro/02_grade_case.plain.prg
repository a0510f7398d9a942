LPARAMETERS nScore
LOCAL cGrade
cGrade = ""
DO CASE
   CASE nScore >= 90
      cGrade = "A"
   CASE nScore >= 80
      cGrade = "B"
   CASE nScore >= 70
      cGrade = "C"
   OTHERWISE
      cGrade = "F"
ENDCASE
IF cGrade == "F"
   cNote = "Needs a retake [see rules]"
ELSE
   cNote = ""
ENDIF
? cGrade, cNote
RETURN cGrade
