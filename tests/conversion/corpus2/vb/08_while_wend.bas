' -----------------------------------------
' Exercise from the chapter on control structures.
' -----------------------------------------
' Halving with While ... Wend
Dim n As Long
Dim halvings As Integer
n = CLng(InputBox("A number"))
halvings = 0
While n > 1
    n = n \ 2
    halvings = halvings + 1
Wend
MsgBox halvings & " halvings"
While halvings > 0
    halvings = halvings - 1
    If halvings Mod 2 = 0 Then Debug.Print halvings
Wend
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
Debug.Print "----"
