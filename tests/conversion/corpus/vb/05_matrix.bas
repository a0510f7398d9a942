' Fill a matrix and sum its diagonal
Dim m(1 To 5, 1 To 5) As Integer
Dim r As Integer, c As Integer
Dim diag As Long
For r = 1 To 5 ' rows
    For c = 1 To 5 ' columns
        If r = c Then ' the diagonal
            m(r, c) = 1
        Else
            m(r, c) = r * c
        End If
    Next c
Next r
diag = 0
' walk the diagonal
For r = 1 To 5
    diag = diag + m(r, r)
Next r
Debug.Print "Diagonal sum: " & diag
' the rest of the matrix is left as is
Debug.Print "Corner: " & m(5, 5)
