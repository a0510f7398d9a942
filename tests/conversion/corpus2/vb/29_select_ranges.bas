' Ticket prices
Dim age As Integer, day As String, price As Currency, i As Integer
For i = 1 To 3
    age = Val(InputBox("Age of visitor " & i))
    Select Case age
        Case 0 To 2
            price = 0
        Case 3 To 12, 65 To 120
            price = 4.5
        Case Is > 120, Is < 0
            MsgBox "That age cannot be right"
            Exit For
        Case Else
            price = 9
    End Select
    day = Format(Date, "dddd")
    If day = "Saturday" Or day = "Sunday" Then
        price = price * 1.2
    ElseIf day = "Tuesday" Then
        price = price / 2
    ElseIf price > 0 Then price = price - 0.5
    End If
    MsgBox "Visitor " & i & " pays " & Format(price, "0.00")
Next i
MsgBox "Thank you"
