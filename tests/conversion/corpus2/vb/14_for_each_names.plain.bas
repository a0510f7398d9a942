Dim names As New Collection
Dim n As Variant
Dim longest As String
names.Add "Ann"
names.Add "Bartholomew"
names.Add "Cy"
longest = ""
For Each n In names
    If Len(n) = 0 Then
        GoTo NextName
    End If
    If Len(n) > Len(longest) Then
        longest = n
    End If
    If n = "Stop" Then
        Exit For
    End If
NextName:
Next n
MsgBox "Longest: " & longest
If longest <> "" Then
  Debug.Print "It's " & Len(longest) & " letters"
End If
