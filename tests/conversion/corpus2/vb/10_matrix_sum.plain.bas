Dim m(1 To 3, 1 To 4) As Integer
Dim r As Integer, c As Integer
Dim rowSum As Integer
For r = 1 To 3
    For c = 1 To 4
        m(r, c) = r * c
    Next c
Next r
For r = 1 To 3
    rowSum = 0
    For c = 1 To 4
        rowSum = rowSum + m(r, c)
    Next c
    Debug.Print "Row " & r & ": " & rowSum
Next r
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
Debug.Print "----"
Debug.Print "-----"
