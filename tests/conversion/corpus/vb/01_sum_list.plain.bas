Dim total As Double
Dim count As Integer
total = 0
count = 0
For i = 0 To lstValues.ListCount - 1
    If lstValues.List(i) <> "" Then
        total = total + CDbl(lstValues.List(i))
        count = count + 1
    End If
Next i
If count > 0 Then
    lblAverage.Caption = Format(total / count, "0.00")
Else
    lblAverage.Caption = "n/a"
End If
lblTotal.Caption = "Total: " & total
MsgBox "Don't forget to save"
