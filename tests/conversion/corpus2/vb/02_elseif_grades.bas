' Letter grade with an ElseIf chain
Dim score As Integer
Dim grade As String
score = CInt(InputBox("Score"))
If score >= 90 Then
    grade = "A"
ElseIf score >= 80 Then
    grade = "B"
ElseIf score >= 70 Then
    grade = "C"
Else
    grade = "F"
End If
MsgBox "Grade: " & grade
If grade = "F" Then
    MsgBox "Then try again"   ' a keyword in a string
End If
Debug.Print grade
Debug.Print score
Debug.Print "end"
Debug.Print "of"
Debug.Print "report"
