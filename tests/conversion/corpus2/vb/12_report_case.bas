REM Sales report by region, regions 3 and 4 together
Dim region As Integer
Dim total As Double
For region = 1 To 5
    total = RegionTotal(region)
    Select Case region
        Case 1
            Debug.Print "North: " & total
        Case 2
            Debug.Print "South: " & total
        Case 3, 4
            Debug.Print "Middle: " & total
        Case Else
            Debug.Print "Other: " & total
    End Select
Next region
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
Debug.Print "----"
Debug.Print "-----"
