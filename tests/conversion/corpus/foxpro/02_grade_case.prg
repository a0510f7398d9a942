*-- Turn a score into a letter grade
LPARAMETERS nScore
LOCAL cGrade
cGrade = ""
DO CASE && by range
   CASE nScore >= 90   && top band
      cGrade = "A"
   CASE nScore >= 80
      cGrade = "B"
   CASE nScore >= 70  && still passing
      cGrade = "C"
   OTHERWISE
      * everything else fails
      cGrade = "F"
ENDCASE
*-- a failing grade gets a note
IF cGrade == "F"
   cNote = "Needs a retake [see rules]"   && brackets are a string here
ELSE
   cNote = ""
ENDIF
? cGrade, cNote
RETURN cGrade
