Dim a As Integer, b As Integer, target As Integer, found As Integer
target = 10
found = 0
For a = 1 To 9
    For b = a To 9
        If a + b = target Then
            found = found + 1
            Do While found > 3
                Debug.Print "enough"
                Exit Do
            Loop
            Debug.Print a; "+"; b
        End If
    Next b
    If found > 3 Then
        Exit For
    End If
Next a
MsgBox found & " pairs"
