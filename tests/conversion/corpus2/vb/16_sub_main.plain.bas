Sub Main()
    Dim total As Long, k As Integer
    total = 0
    For k = 1 To 10
        If k Mod 3 = 0 Then
            total = total + k
        End If
    Next k
    MsgBox total
End Sub
