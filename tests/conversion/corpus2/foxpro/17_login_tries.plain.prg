LOCAL lnTries, llOk, lcPass
lnTries = 0
llOk = .F.
DO WHILE .T.
   lcPass = INPUTBOX("Password:")
   lnTries = lnTries + 1
   IF lcPass == "open sesame; ENDIF"
      llOk = .T.
      EXIT
   ENDIF
   IF lnTries >= 3
      EXIT
   ENDIF
   WAIT WINDOW "Wrong, try again" TIMEOUT 2
ENDDO
IF llOk
   DO FORM main
ELSE
   MESSAGEBOX("Too many tries", 16, "Login")
   QUIT
ENDIF
