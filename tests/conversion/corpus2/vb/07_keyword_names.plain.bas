Dim IsThenable As Boolean
Dim LoopCount As Integer
Dim EndValue As Integer
Dim s As String
IsThenable = True
LoopCount = 0
EndValue = 4
s = "Then"
Do While LoopCount < EndValue
    LoopCount = LoopCount + 1
    If IsThenable Then
        Debug.Print "Loop " & LoopCount
    End If
    If s = "Then" Then
        s = "End If"
    End If
Loop
Debug.Print s
Debug.Print "-"
