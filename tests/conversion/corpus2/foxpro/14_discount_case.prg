*-- Discount by quantity and customer type
LPARAMETERS tnQty, tcType
LOCAL lnRate
do case
   case tnQty <= 0
      lnRate = 0
      messagebox("Nothing ordered")
   otherwise   && the usual case, kept in the middle of the file
      lnRate = 0.02
   case tnQty < 10
      lnRate = 0
endcase
if tcType == "GOLD" then
   lnRate = lnRate + 0.05
else
   if tcType == "SILVER" then
      lnRate = lnRate + 0.03
   endif
endif
return lnRate
