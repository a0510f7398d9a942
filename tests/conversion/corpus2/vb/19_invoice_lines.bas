' Invoice: quantities times prices, with a discount ladder
Dim qty(4) As Integer, price(4) As Currency
Dim i As Integer, net As Currency, discount As Currency
For i = 0 To 4
	qty(i) = i + 1
	price(i) = 2.5 * (i + 1)
Next i
net = 0
For i = 0 To 4 Step 1
    net = net + qty(i) * price(i)
Next i
If net > 1000 Then
    discount = net * 0.1
ElseIf net > 500 Then
    discount = net * 0.05
ElseIf net > 100 Then
    discount = net * 0.02
Else
    discount = 0
End If
MsgBox "Net " & net & _
       ", discount " & discount & _
       ", to pay " & (net - discount)
