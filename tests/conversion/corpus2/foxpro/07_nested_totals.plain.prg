LOCAL nRegion, nMonth, nSum
FOR nRegion = 1 TO 4
   nSum = 0
   FOR nMonth = 1 TO 12
      nSum = nSum + sales(nRegion, nMonth)
      IF sales(nRegion, nMonth) < 0
         ? "Returns in region", nRegion, "month", nMonth
      ENDIF
   NEXT
   ? "Region", nRegion, nSum
NEXT
RETURN .T.
