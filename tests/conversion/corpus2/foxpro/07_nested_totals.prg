*------------------------------------------
* Exercise from the chapter on control structures.
* Reads its input, works it out, and prints the result.
* Written for the course; change the constants to try other cases.
*------------------------------------------
*-- Totals per region and per month
LOCAL nRegion, nMonth, nSum
FOR nRegion = 1 TO 4
   nSum = 0
   FOR nMonth = 1 TO 12
      nSum = nSum + ;
         sales(nRegion, nMonth)
      IF sales(nRegion, nMonth) < 0
         ? "Returns in region", nRegion, ;
            "month", nMonth
      ENDIF
   NEXT
   ? "Region", nRegion, nSum
NEXT
*-- the end
RETURN .T.
