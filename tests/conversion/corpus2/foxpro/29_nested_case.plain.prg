LPARAMETERS tcZone, tnKg
LOCAL lnPrice
DO CASE
CASE INLIST(tcZone, "N", "S", "E", "W")
   DO CASE
   CASE tnKg <= 1
      lnPrice = 4.50
   CASE BETWEEN(tnKg, 1, 5)
      lnPrice = 7.00
   OTHERWISE
      lnPrice = 7.00 + (tnKg - 5) * 0.8
   ENDCASE
CASE tcZone = "X"
   IF tnKg > 30
      ? "Too heavy to send abroad"
      lnPrice = -1
   ELSE
      lnPrice = 25 + tnKg * 2
   ENDIF
CASE tcZone = "P"
OTHERWISE
   ? "Unknown zone " + tcZone
   lnPrice = 0
ENDCASE
? "Price:", lnPrice
RETURN lnPrice
