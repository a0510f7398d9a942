' Price of a ticket by age group; age 0 is free and has no statement
Dim age As Integer
Dim price As Currency
age = CInt(InputBox("Age"))
price = 0
Select Case age
    Case 0
    Case 1 To 12
        price = 5
    Case 13 To 64
        price = 12
    Case Else
        price = 7
End Select
MsgBox "Price: " & price
If price > 10 Then
    Debug.Print "full price"
End If
Debug.Print age
Debug.Print price
Debug.Print "-"
Debug.Print "--"
