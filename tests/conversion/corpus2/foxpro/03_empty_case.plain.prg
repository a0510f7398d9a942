LPARAMETERS nZone, nWeight
LOCAL nRate
nRate = 0
DO CASE
CASE nZone = 1
   nRate = nWeight * 0.5
CASE nZone = 2
CASE nZone = 3
   nRate = nWeight * 1.25
OTHERWISE
   nRate = nWeight * 2
ENDCASE
IF nRate > 100
   nRate = 100
ENDIF
? "Rate:", nRate
RETURN nRate
