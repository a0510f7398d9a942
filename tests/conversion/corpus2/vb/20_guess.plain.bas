Dim secret As Integer, guess As Integer, tries As Integer
Randomize
secret = Int(Rnd * 100) + 1
tries = 0
Do
    guess = Val(InputBox("Guess (1-100), 0 to give up"))
    If guess = 0 Then
        Exit Do
    End If
    tries = tries + 1
    If guess < secret Then
        MsgBox "Higher"
    Else
        If guess > secret Then
            MsgBox "Lower"
        Else
            MsgBox "Right in " & tries & " tries!"
        End If
    End If
Loop Until guess = secret Or tries = 10
If guess <> secret Then
    MsgBox "It was " & secret
End If
