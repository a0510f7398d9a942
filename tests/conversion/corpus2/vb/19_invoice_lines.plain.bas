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
Else
    If net > 500 Then
        discount = net * 0.05
    Else
        If net > 100 Then
            discount = net * 0.02
        Else
            discount = 0
        End If
    End If
End If
MsgBox "Net " & net & ", discount " & discount & ", to pay " & (net - discount)
