LOCAL nCount, nCost
nCount = 0
nCost = 0
USE stock
SCAN FOR active
   IF qty < reorder
      nCount = nCount + 1
      nCost = nCost + (reorder - qty) * price
   ENDIF
ENDSCAN
USE
IF nCount = 0
   ? "Nothing to order"
ELSE
   ? nCount, "items, cost", nCost
ENDIF
RETURN nCost
