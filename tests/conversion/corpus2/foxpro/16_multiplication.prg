NOTE Multiplication table, 1 to 9
NOTE printed with a blank line after each row
SET TALK OFF
FOR lnRow = 1 TO 9
	FOR lnCol = 1 TO 9
		?? STR(lnRow * lnCol, 4)
	NEXT lnCol
	?
	IF MOD(lnRow, 3) = 0
		? REPLICATE("-", 36)
	ENDIF
NEXT
SET TALK ON
