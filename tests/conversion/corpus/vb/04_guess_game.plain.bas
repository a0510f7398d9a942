Dim secret As Integer
Dim guess As Integer
Dim tries As Integer
Randomize
secret = Int(Rnd * 100) + 1
tries = 0
Do
    guess = CInt(InputBox("Your guess (1-100):"))
    tries = tries + 1
    If guess < secret Then
        MsgBox "Higher"
    Else
        If guess > secret Then
            MsgBox "Lower"
        Else
            MsgBox "Right in " & tries & " tries"
        End If
    End If
Loop Until guess = secret
score = 100 - tries
