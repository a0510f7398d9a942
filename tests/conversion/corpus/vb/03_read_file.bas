' Count the lines of a text file that start with a hash
Dim f As Integer
Dim lineText As String
Dim hashes As Long
f = FreeFile
Open "data.txt" For Input As #f
hashes = 0
Do While Not EOF(f) ' to the end of the file
    Line Input #f, lineText
    ' trim before testing
    lineText = Trim(lineText)
    If Left(lineText, 1) = "#" Then
        hashes = hashes + 1
    End If
Loop ' next line
Close #f
' report
If hashes = 0 Then
    MsgBox "No hash lines"
Else
    MsgBox hashes & " hash lines"
End If
