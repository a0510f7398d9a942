Dim pwd As String, i As Integer, ch As String
Dim digits As Integer, caps As Integer, score As Integer
pwd = InputBox("Password")
For i = 1 To Len(pwd)
    ch = Mid(pwd, i, 1)
    If ch >= "0" And ch <= "9" Then
        digits = digits + 1
    Else
        If ch >= "A" And ch <= "Z" Then
            caps = caps + 1
        End If
    End If
Next
score = 0
If Len(pwd) >= 8 Then
    score = score + 1
End If
If digits > 0 And caps > 0 Then
    score = score + 1
Else
    MsgBox "Mix in digits and capitals"
End If
If (Len(pwd) >= 12 Or digits >= 3) And Not (pwd = "Password1") Then
    score = score + 1
End If
Select Case score
    Case 0, 1
        MsgBox "Weak"
    Case 2
        MsgBox "Fair"
    Case Else
        MsgBox "Strong"
End Select
