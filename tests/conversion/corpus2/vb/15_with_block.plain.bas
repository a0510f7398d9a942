Dim i As Integer
Dim headers(3) As String
headers(0) = "Name"
headers(1) = "Qty"
headers(2) = "Price"
headers(3) = "Total"
i = 0
While i <= 3
    With Worksheets("Report").Cells(1, i + 1)
        .Value = headers(i)
        .Font.Bold = True
    End With
    i = i + 1
Wend
MsgBox "Header written"
