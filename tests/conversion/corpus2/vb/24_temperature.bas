' Temperatures of a week: min, max and warm days
Dim t(6) As Single, d As Integer
Dim lo As Single, hi As Single, warm As Integer
t(0) = 12.5: t(1) = 15: t(2) = 21.5: t(3) = 19
t(4) = 23: t(5) = 8: t(6) = 14
lo = t(0): hi = t(0)
For d = 1 To 6
    If t(d) < lo Then lo = t(d)
    If t(d) > hi Then
        hi = t(d)
    End If
    If t(d) >= 20 Then warm = warm + 1 ' a "warm" day
Next
Debug.Print "min "; lo; " max "; hi
If warm = 0 Then
    Debug.Print "no warm day"
ElseIf warm = 1 Then
    MsgBox "one warm day"
Else
    MsgBox warm & " warm days"
End If
