' -----------------------------------------
' Exercise from the chapter on control structures.
' -----------------------------------------
' Sign of each number, with one-line Ifs
Dim i As Integer, n As Integer
Dim pos As Integer, neg As Integer
pos = 0
neg = 0
For i = 1 To 10
    n = CInt(InputBox("Number " & i))
    If n > 0 Then pos = pos + 1
    If n < 0 Then neg = neg + 1 Else Debug.Print "not negative"
    If n = 0 Then Debug.Print "zero"
Next i
MsgBox pos & " positive, " & neg & " negative"
Debug.Print "done"
Debug.Print "all ten read"
Debug.Print "bye"
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
Debug.Print "----"
