Dim attempts As Integer
Dim ok As Boolean
attempts = 0
ok = False
Do While attempts < 3 And Not ok
    user = InputBox("User:")
    pass = InputBox("Password:")
    If CheckUser(user, pass) Then
        ok = True
    Else
        attempts = attempts + 1
        MsgBox "Wrong user or password"
    End If
Loop
If Not ok Then
    MsgBox "Account locked"
    LockAccount user
Else
    MsgBox "Welcome, " & user
End If
