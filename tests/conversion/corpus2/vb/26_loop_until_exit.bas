' Find the first pair of numbers in a grid that add up to a target
Dim grid(1 To 5, 1 To 5) As Integer
Dim r As Integer, c As Integer, target As Integer
Dim found As Boolean
target = 17
For r = 1 To 5
    For c = 1 To 5
        grid(r, c) = Int(Rnd * 10)
    Next c
Next r
r = 1
found = False
Do
    c = 1
    Do
        If grid(r, c) + grid(r, 6 - c) = target Then
            found = True
            Exit Do
        End If
        c = c + 1
    Loop Until c > 5
    If found Then Exit Do
    r = r + 1
Loop Until r > 5
If found Then
    Debug.Print "Row"; r; "column"; c
Else
    Debug.Print "No pair adds up to"; target
End If
