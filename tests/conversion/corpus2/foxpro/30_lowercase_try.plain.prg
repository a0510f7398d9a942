local lnCount, lcFile, loErr, lnHandle
lcFile = getfile("txt")
if empty(m.lcFile)
   return .f.
endif
lnCount = 0
try
   lnHandle = fopen(m.lcFile)
   do while !feof(m.lnHandle)
      lcLine = fgets(m.lnHandle)
      if !empty(m.lcLine)
         lnCount = m.lnCount + 1
      endif
   enddo
   =fclose(m.lnHandle)
catch to loErr
   messagebox(loErr.Message)
finally
   ? "read", m.lnCount, iif(m.lnCount = 1, "line", "lines")
endtry
return m.lnCount > 0
