' -----------------------------------------
' Exercise from the chapter on control structures.
' -----------------------------------------
' Reading lines until the end of the file
Dim f As Integer
Dim lineText As String
Dim count As Integer
f = FreeFile
Open "data.txt" For Input As #f
count = 0
Do Until EOF(f)
    Line Input #f, lineText
    If Len(lineText) > 0 Then count = count + 1
Loop
Close #f
MsgBox count & " lines that are not empty"
Debug.Print count
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
Debug.Print "----"
Debug.Print "-----"
