' Three tries at a password
Dim tries As Integer
Dim ok As Boolean
Dim pw As String
tries = 0
ok = False
Do While tries < 3 And Not ok
    pw = InputBox("Password")
    tries = tries + 1
    If pw = "secret" Then
        ok = True
    ElseIf pw = "" Then
        MsgBox "Empty password"
    Else
        MsgBox "Wrong, " & (3 - tries) & " left"
    End If
Loop
If ok Then MsgBox "Welcome" Else MsgBox "Locked out"
Debug.Print tries
Debug.Print "-"
