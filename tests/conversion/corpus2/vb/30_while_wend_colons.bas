Rem Guess the number, classic style
Dim secret As Integer, guess As Integer, tries As Integer
Randomize: secret = Int(Rnd * 100) + 1: tries = 0
guess = -1
While guess <> secret
    guess = Val(InputBox("Guess (1-100)")): tries = tries + 1
    If guess = 0 Then MsgBox "Giving up": GoTo TheEnd
    If guess < secret Then MsgBox "Higher" Else If guess > secret Then MsgBox "Lower"
    If tries Mod 5 = 0 Then
        Rem a hint every five tries
        If secret Mod 2 = 0 Then MsgBox "It is even" Else MsgBox "It is odd"
    End If
Wend
MsgBox "Right in " & tries & " tries"
TheEnd:
Dim again As VbMsgBoxResult
again = MsgBox("Play again?", vbYesNo)
If again = vbYes Then
    MsgBox "Start the program once more"
Else
    MsgBox "Bye"
End If
Debug.Print "Secret was"; secret
Debug.Print "Tries:"; tries
Debug.Print "Game over"
