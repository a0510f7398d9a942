Dim f As Integer
Dim lineText As String
Dim count As Integer
f = FreeFile
Open "data.txt" For Input As #f
count = 0
Do While Not (EOF(f))
    Line Input #f, lineText
    If Len(lineText) > 0 Then
        count = count + 1
    End If
Loop
Close #f
MsgBox count & " lines that are not empty"
Debug.Print count
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
Debug.Print "----"
Debug.Print "-----"
