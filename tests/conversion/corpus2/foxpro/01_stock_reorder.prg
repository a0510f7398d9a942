*------------------------------------------
* Exercise from the chapter on control structures.
*------------------------------------------
*-- Items below their reorder level, with the cost of filling them
LOCAL nCount, nCost
nCount = 0
nCost = 0
USE stock
SCAN FOR active
   IF qty < reorder THEN   && THEN is optional
      nCount = nCount + 1
      nCost = nCost + ;
         (reorder - qty) * price
   ENDIF
ENDSCAN
USE
IF nCount = 0
   ? "Nothing to order"
ELSE
   ? nCount, "items, cost", nCost
ENDIF
RETURN nCost
