Dim rs As Object
Dim total As Currency
Set rs = db.OpenRecordset("SELECT * FROM sales ORDER BY region")
total = 0
Do Until rs.EOF
    Select Case rs!region
        Case "N"
            regionName = "North"
        Case "S"
            regionName = "South"
        Case Else
            regionName = "Other"
    End Select
    total = total + rs!amount
    If rs!amount > 10000 Then
        Print #1, regionName; " *** "; rs!amount
    Else
        Print #1, regionName; "     "; rs!amount
    End If
    rs.MoveNext
Loop
Print #1, "Total: "; total
rs.Close
