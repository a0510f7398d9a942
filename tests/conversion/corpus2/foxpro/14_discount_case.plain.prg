LPARAMETERS tnQty, tcType
LOCAL lnRate
do case
   case tnQty <= 0
      lnRate = 0
      messagebox("Nothing ordered")
   otherwise
      lnRate = 0.02
   case tnQty < 10
      lnRate = 0
endcase
if tcType == "GOLD"
   lnRate = lnRate + 0.05
else
   if tcType == "SILVER"
      lnRate = lnRate + 0.03
   endif
endif
return lnRate
