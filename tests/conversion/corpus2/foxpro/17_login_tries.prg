* Three tries at the password, then the form closes
LOCAL lnTries, llOk, lcPass
lnTries = 0
llOk = .F.
DO WHILE .T.
   lcPass = INPUTBOX("Password:")
   lnTries = lnTries + 1
   IF lcPass == "open sesame; ENDIF"   && a password with a keyword in it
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
