Dim weight As Double, height As Double, bmi As Double
Dim label As String
weight = CDbl(InputBox("Weight in kg"))
height = CDbl(InputBox("Height in m"))
If height <= 0 Then
    MsgBox "Height must be positive"
    End
End If
bmi = weight / (height * height)
Select Case True
    Case bmi < 18.5
        label = "underweight"
    Case bmi < 25
        label = "normal"
    Case bmi < 30
        label = "overweight"
    Case Else
        label = "obese"
        If bmi > 40 Then
            MsgBox "Please see a doctor", vbExclamation
        End If
End Select
Select Case label
    Case "normal"
    Case "underweight", "overweight"
        MsgBox "Close to normal"
    Case Else
        MsgBox "Far from normal"
End Select
MsgBox "BMI " & Format(bmi, "0.0") & ": " & label
