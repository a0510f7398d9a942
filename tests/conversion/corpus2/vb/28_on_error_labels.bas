' Read a number from a file; errors go to a handler
Dim f As Integer, n As Long, tries As Integer
On Error GoTo Failed
tries = 0
Retry: tries = tries + 1
f = FreeFile
Open "C:\data\count.txt" For Input As #f
Input #f, n
Close #f
If n < 0 Then GoTo Negative
Debug.Print "Count:"; n
GoTo Done
Negative: Debug.Print "A negative count:"; n
n = 0
GoTo Done
Failed:
If tries < 3 Then
    Debug.Print "Trying again"
    Resume Retry
End If
Debug.Print "Error "; Err.Number; ": "; Err.Description
Resume Next
Done:
On Error GoTo 0
Debug.Print "Finished with"; n
' end of the example
' (no more)
