SELECT stock
SET ORDER TO code
nReorder = 0
SCAN
   IF qty < minqty
      IF supplier = ""
         cFlag = "NO SUPPLIER"
      ELSE
         cFlag = ""
      ENDIF
      nNeed = minqty - qty
      nReorder = nReorder + 1
      ? code, nNeed, cFlag
   ENDIF
ENDSCAN
IF nReorder = 0
   ? "Nothing to reorder"
ENDIF
RETURN nReorder
