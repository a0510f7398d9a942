Dim score As Integer
Dim grade As String
score = Val(txtScore.Text)
Select Case score
    Case Is >= 90
        grade = "A"
    Case 80 To 89
        grade = "B"
    Case 70 To 79
        grade = "C"
    Case Else
        grade = "F"
End Select
If grade = "F" Then
    lblNote.Caption = "Retake: ""see rules"" ' not a comment"
Else
    lblNote.Caption = ""
End If
lblGrade.Caption = grade
