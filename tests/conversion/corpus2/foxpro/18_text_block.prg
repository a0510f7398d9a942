* Writes a letter with TEXT ... ENDTEXT and a condition
LOCAL lcName, lnDue
lcName = "Mr Brown"
lnDue = 120
SET TEXTMERGE ON
IF lnDue > 100
   TEXT TO lcLetter NOSHOW
Dear <<lcName>>,
IF you have paid already, please ignore this letter.
ENDIF nothing else is due.
   ENDTEXT
ELSE
   lcLetter = "Thank you"
ENDIF
SET TEXTMERGE OFF
? lcLetter
