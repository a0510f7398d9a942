Dim x As Double
Dim steps As Integer
x = CDbl(txtStart.Text)
steps = 0
While x >= 1
    x = x / 2
    steps = steps + 1
    If steps > 1000 Then
        x = 0
    End If
Wend
Select Case steps
    Case 0
        lblResult.Caption = "Already below one"
    Case 1 To 10
        lblResult.Caption = "Quick: " & steps
    Case Else
        lblResult.Caption = "Slow: " & steps
End Select
lblDone.Caption = "Done"
