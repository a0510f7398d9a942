<?php
$allowed = ['jpg', 'png', 'gif'];
$maxSize = 2 * 1024 * 1024;
IF (isset($_FILES['photo']))
{
    $f = $_FILES['photo'];
    $ext = strtolower(pathinfo($f['name'], PATHINFO_EXTENSION));
    If (!in_array($ext, $allowed))
    {
        echo "Only " . implode(', ', $allowed);
    }
    Else
    {
        If ($f['size'] > $maxSize)
        {
            echo "Too big";
        }
        Else
        {
            move_uploaded_file($f['tmp_name'], "uploads/" . basename($f['name']));
            echo "Saved";
        }
    }
}
