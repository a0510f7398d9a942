Dim m(1 To 5, 1 To 5) As Integer
Dim r As Integer, c As Integer
Dim diag As Long
For r = 1 To 5
    For c = 1 To 5
        If r = c Then
            m(r, c) = 1
        Else
            m(r, c) = r * c
        End If
    Next c
Next r
diag = 0
For r = 1 To 5
    diag = diag + m(r, r)
Next r
Debug.Print "Diagonal sum: " & diag
Debug.Print "Corner: " & m(5, 5)
