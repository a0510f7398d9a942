* Order status as text, with nested cases
LPARAMETERS tcStatus, tdShipped
LOCAL lcText
DO CASE
CASE INLIST(tcStatus, "N", "O")
   lcText = "Open"
CASE tcStatus = "S"
   DO CASE
   CASE EMPTY(tdShipped)
      lcText = "Shipped (no date)"
   CASE DATE() - tdShipped > 30
      lcText = "Shipped long ago"
   OTHERWISE
      lcText = "Shipped on " + DTOC(tdShipped)
   ENDCASE
CASE tcStatus = "C"
   lcText = "Cancelled"
OTHERWISE
   lcText = "Unknown: " + tcStatus
ENDCASE
RETURN lcText
