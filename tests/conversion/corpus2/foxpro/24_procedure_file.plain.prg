LOCAL lnA, lnB
lnA = 12
lnB = 18
? Gcd(lnA, lnB)
RETURN
FUNCTION Gcd
   LPARAMETERS tnX, tnY
   DO WHILE tnY <> 0
      lnT = MOD(tnX, tnY)
      tnX = tnY
      tnY = lnT
   ENDDO
   RETURN tnX
ENDFUNC
