*------------------------------------------
* Exercise from the chapter on control structures.
*------------------------------------------
*-- Pay of each employee: overtime above forty hours
USE employees
SCAN
	nPay = hours * rate
	IF hours > 40
		nPay = nPay + (hours - 40) * rate * 0.5
	ENDIF
	DO CASE
	CASE dept = "SALES"
		nPay = nPay + bonus
	CASE dept = "IT"
		nPay = nPay + 100
	OTHERWISE
		* no extra pay
	ENDCASE
	REPLACE pay WITH nPay
ENDSCAN
USE
RETURN
