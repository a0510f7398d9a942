' Old style loop: halve until below one
Dim x As Double
Dim steps As Integer
x = CDbl(txtStart.Text)
steps = 0
While x >= 1 ' classic While ... Wend
    x = x / 2
    steps = steps + 1
    ' stop runaway input
    If steps > 1000 Then
        x = 0
    End If
Wend ' halved
Select Case steps
    Case 0 ' already small
        lblResult.Caption = "Already below one"
    Case 1 To 10
        lblResult.Caption = "Quick: " & steps
    Case Else ' many steps
        lblResult.Caption = "Slow: " & steps
End Select
lblDone.Caption = "Done"
