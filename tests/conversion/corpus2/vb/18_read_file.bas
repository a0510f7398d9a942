REM Reads a text file and counts lines with "ERROR" in them
Dim f As Integer, lineText As String, errors As Long, lines As Long
f = FreeFile
Open "C:\logs\app.log" For Input As #f
Do Until EOF(f) Or errors >= 100
    Line Input #f, lineText
    lines = lines + 1
    If InStr(lineText, "ERROR") > 0 Then
        errors = errors + 1
        If errors = 1 Then Debug.Print "first at line " & lines
    End If
Loop
Close #f
If errors = 0 Then
    MsgBox "No errors in " & lines & " lines"
Else
    MsgBox errors & " errors"
End If
