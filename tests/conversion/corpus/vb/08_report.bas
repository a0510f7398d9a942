' Monthly report: one line per region
Dim rs As Object
Dim total As Currency
Set rs = db.OpenRecordset("SELECT * FROM sales ORDER BY region")
total = 0
Do Until rs.EOF ' all rows
    Select Case rs!region ' the region code
        Case "N"
            regionName = "North"
        Case "S" ' south
            regionName = "South"
        Case Else
            regionName = "Other"
    End Select
    ' add to the grand total
    total = total + rs!amount
    If rs!amount > 10000 Then ' large sale
        Print #1, regionName; " *** "; rs!amount
    Else
        Print #1, regionName; "     "; rs!amount
    End If
    rs.MoveNext
Loop
Print #1, "Total: "; total
rs.Close
