Dim k As Long
Dim steps As Integer
k = 1
steps = 0
Do
    k = k * 2
    steps = steps + 1
    Debug.Print k
Loop Until Not (k <= 1000)
MsgBox "Past 1000 after " & steps & " steps"
Do
    k = k - 100
Loop Until k < 0
Debug.Print k
Debug.Print steps
Debug.Print "the end"
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
