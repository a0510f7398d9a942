* Stock movements by warehouse and month, five levels deep
FOR lnWh = 1 TO 3
   FOR lnMonth = 1 TO 12
      lnQty = 0
      DO WHILE lnQty < 100
         lnQty = lnQty + lnWh * lnMonth
         IF lnQty > 50
            DO CASE
               CASE lnWh = 1
                  ? "north", lnMonth, lnQty
               CASE lnWh = 2 .OR. lnWh = 3
                  IF lnMonth > 6 .AND. .NOT. (lnQty > 90)
                     ? "south, second half", lnQty
                  ENDIF
            ENDCASE
         ENDIF
      ENDDO
   ENDFOR
ENDFOR
