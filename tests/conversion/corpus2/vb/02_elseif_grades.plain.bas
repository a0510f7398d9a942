Dim score As Integer
Dim grade As String
score = CInt(InputBox("Score"))
If score >= 90 Then
    grade = "A"
Else
    If score >= 80 Then
        grade = "B"
    Else
        If score >= 70 Then
            grade = "C"
        Else
            grade = "F"
        End If
    End If
End If
MsgBox "Grade: " & grade
If grade = "F" Then
    MsgBox "Then try again"
End If
Debug.Print grade
Debug.Print score
Debug.Print "end"
Debug.Print "of"
Debug.Print "report"
