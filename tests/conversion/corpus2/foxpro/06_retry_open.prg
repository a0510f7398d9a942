*------------------------------------------
* Exercise from the chapter on control structures.
*------------------------------------------
* Try to open a table a few times before giving up
LOCAL nTries, lOpen
nTries = 0
lOpen = .F.
do while !lOpen and nTries < 5
   nTries = nTries + 1
   if FILE("data.dbf")
      use data shared
      lOpen = USED("data")
   else
      = INKEY(0.5)   && wait a little
   endif
enddo
if lOpen
   ? "Open after", nTries, "tries"
else
   messagebox("Cannot open data")
endif
return lOpen
