* Reorder report: items under their minimum
SELECT stock
SET ORDER TO code
nReorder = 0
SCAN
   IF qty < minqty    && below the minimum
      IF supplier = ""
         * no supplier on file: flag it
         cFlag = "NO SUPPLIER"
      ELSE
         cFlag = ""
      ENDIF
      nNeed = minqty - qty
      nReorder = nReorder + 1
      ? code, nNeed, cFlag
   ENDIF
ENDSCAN
IF nReorder = 0  && all fine
   ? "Nothing to reorder"
ENDIF
RETURN nReorder
