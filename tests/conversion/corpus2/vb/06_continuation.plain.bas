Dim total As Double
Dim rate As Double
Dim years As Integer
total = 1000
rate = 0.05
For years = 1 To 10
    total = total + total * rate
    If total > 1500 And years < 8 Then
        Debug.Print "fast growth in year " & years
    End If
Next years
MsgBox "After ten years: " & Format(total, "0.00")
Debug.Print total
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
