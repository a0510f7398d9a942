LOCAL loForm, lnI
loForm = CREATEOBJECT("Form")
WITH loForm
   .Caption = "Countdown"
   .Width = 300
ENDWITH
FOR lnI = 10 TO 1 STEP -1
   IF lnI = 5
      loForm.Caption = "Halfway"
   ENDIF
   ? lnI
ENDFOR
loForm.Show()
READ EVENTS
