Function Factorial(n As Integer) As Double
    Dim r As Double, i As Integer
    r = 1
    For i = 2 To n
        r = r * i
    Next i
    Factorial = r
End Function
