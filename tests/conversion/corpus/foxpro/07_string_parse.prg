* Split a comma list into an array
LPARAMETERS cList
LOCAL nCount, nPos, cItem
DIMENSION aItems[1]
nCount = 0
DO WHILE LEN(cList) > 0   && until nothing is left
   nPos = AT(",", cList)
   IF nPos = 0
      cItem = cList   && the last item
      cList = ""
   ELSE
      cItem = LEFT(cList, nPos - 1)
      cList = SUBSTR(cList, nPos + 1)
   ENDIF
   * keep non-empty items only
   IF !EMPTY(cItem)
      nCount = nCount + 1
      DIMENSION aItems[nCount]
      aItems[nCount] = ALLTRIM(cItem)  && trimmed
   ENDIF
ENDDO
RETURN nCount
