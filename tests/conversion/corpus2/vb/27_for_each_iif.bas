' Totals of a collection of orders
Dim orders As New Collection
Dim o As Variant
Dim total As Currency, big As Integer
orders.Add 120
orders.Add 75.5
orders.Add 980
orders.Add 15
total = 0: big = 0
For Each o In orders
    total = total + o
    big = big + IIf(o > 100, 1, 0)
    If o > 500 Then Debug.Print "Check order of"; o  ' unusually large
Next
Debug.Print IIf(big = 1, "One big order", big & " big orders")
Dim names() As String
names = Split("Ann,Bob,Cy", ",")
For Each o In names
    If Len(o) > 2 Then
        Debug.Print UCase$(o)
    Else
        Debug.Print LCase$(o)
    End If
Next o
Debug.Print "Total:"; total
Debug.Print "Average:"; total / orders.Count
