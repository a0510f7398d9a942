LPARAMETERS cList
LOCAL nCount, nPos, cItem
DIMENSION aItems[1]
nCount = 0
DO WHILE LEN(cList) > 0
   nPos = AT(",", cList)
   IF nPos = 0
      cItem = cList
      cList = ""
   ELSE
      cItem = LEFT(cList, nPos - 1)
      cList = SUBSTR(cList, nPos + 1)
   ENDIF
   IF !EMPTY(cItem)
      nCount = nCount + 1
      DIMENSION aItems[nCount]
      aItems[nCount] = ALLTRIM(cItem)
   ENDIF
ENDDO
RETURN nCount
