' -----------------------------------------
' Exercise from the chapter on control structures.
' -----------------------------------------
' A bare Do ... Loop left by Exit Do
Dim answer As String
Dim asked As Integer
asked = 0
Do
    answer = InputBox("Type yes or no")
    asked = asked + 1
    If answer = "yes" Or answer = "no" Then Exit Do
    MsgBox "Please answer yes or no"
Loop
MsgBox "Asked " & asked & " times"
If answer = "yes" Then
    Debug.Print "agreed"
Else
    Debug.Print "declined"
End If
Debug.Print "-"
Debug.Print "--"
Debug.Print "---"
