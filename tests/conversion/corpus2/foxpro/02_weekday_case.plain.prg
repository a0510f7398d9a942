LPARAMETERS nDay
LOCAL cName
DO CASE
   CASE nDay = 1
      cName = "Sunday"
   CASE nDay = 7
      cName = "Saturday"
   CASE BETWEEN(nDay, 2, 6)
      cName = "Weekday"
   OTHERWISE
      cName = "Unknown"
ENDCASE
IF cName == "Unknown"
   MESSAGEBOX("Day must be 1 to 7")
ENDIF
RETURN cName
