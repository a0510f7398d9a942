' Finds the longest name in a collection
Dim names As New Collection
Dim n As Variant
Dim longest As String
names.Add "Ann"
names.Add "Bartholomew"
names.Add "Cy"
longest = ""
For Each n In names
    If Len(n) = 0 Then GoTo NextName
    If Len(n) > Len(longest) Then longest = n
    If n = "Stop" Then Exit For
NextName:
Next n
MsgBox "Longest: " & longest
If longest <> "" Then
  Debug.Print "It's " & Len(longest) & " letters"   ' the "'" in It's is in a string
End If
