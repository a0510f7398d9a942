' Factorial of n as a Double, so that 170! still fits
' Used by the statistics sheet
' (n < 0 gives 1)
Public Function Factorial(n As Integer) As Double
    Dim r As Double, i As Integer
    r = 1
    For i = 2 To n
        r = r * i
    Next i
    Factorial = r
End Function
