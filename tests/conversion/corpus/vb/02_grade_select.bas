' Letter grade from a score
Dim score As Integer
Dim grade As String
score = Val(txtScore.Text)
Select Case score ' by band
    Case Is >= 90 ' top
        grade = "A"
    Case 80 To 89
        grade = "B"
    Case 70 To 79 ' pass
        grade = "C"
    Case Else
        REM anything below seventy fails
        grade = "F"
End Select
' a failing grade gets a warning
If grade = "F" Then
    lblNote.Caption = "Retake: ""see rules"" ' not a comment"
Else
    lblNote.Caption = ""
End If ' grade
lblGrade.Caption = grade
