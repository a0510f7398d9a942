' Shipping cost by weight and zone
Dim weight As Double, zone As Integer
Dim cost As Currency
weight = CDbl(InputBox("Weight in kg"))
zone = CInt(InputBox("Zone (1-9)"))
Select Case weight
    Case Is <= 0
        MsgBox "Weight must be positive"
        cost = 0
    Case 0.1 To 2, 2.5
        cost = 4.5
    Case 2.01 To 10
        cost = 9
    Case Is > 10, -1
        cost = 9 + (weight - 10) * 0.75
End Select
Select Case zone
    Case 1, 2: cost = cost * 1
    Case 3 To 5: cost = cost * 1.2
    Case Else: cost = cost * 1.5   ' far away
End Select
MsgBox "Shipping: " & Format(cost, "0.00")
Debug.Print weight, zone, cost
