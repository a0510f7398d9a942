dim total as integer, n as integer
total = 0
n = 1
do while n <= 100
    if n mod 7 = 0 and n mod 5 <> 0 then
        total = total + n
    end if
    n = n + 1
loop
IF total > 500 THEN
    msgbox "big: " & total
ELSE
    MSGBOX "small: " & total
END IF
