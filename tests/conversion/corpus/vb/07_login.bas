' Check the login and lock after three failures
Dim attempts As Integer
Dim ok As Boolean
attempts = 0
ok = False
Do While attempts < 3 And Not ok ' three chances
    user = InputBox("User:")
    pass = InputBox("Password:")
    ' the password file is read once per attempt
    If CheckUser(user, pass) Then
        ok = True
    Else
        attempts = attempts + 1 ' count the failure
        MsgBox "Wrong user or password"
    End If
Loop
If Not ok Then ' locked out
    MsgBox "Account locked"
    LockAccount user
Else
    ' welcome message
    MsgBox "Welcome, " & user
End If
