DIMENSION aNums[6]
aNums[1] = 42
aNums[2] = 7
aNums[3] = 19
aNums[4] = 3
aNums[5] = 25
aNums[6] = 11
lnN = ALEN(aNums)
llSwapped = .T.
DO WHILE llSwapped
   llSwapped = .F.
   FOR i = 1 TO lnN - 1
      IF aNums[i] > aNums[i+1]
         lnTmp = aNums[i]
         aNums[i] = aNums[i+1]
         aNums[i+1] = lnTmp
         llSwapped = .T.
      ENDIF
   ENDFOR
   lnN = lnN - 1
ENDDO
FOR i = 1 TO ALEN(aNums)
   ?? aNums[i], " "
ENDFOR
