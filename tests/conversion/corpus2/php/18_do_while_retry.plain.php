<?php
$attempt = 0;
$ok = false;
do
{
    $attempt++;
    $ok = @file_get_contents("http://example.test/ping") !== false;
    if (!$ok)
    {
        sleep(1);
    }
} while (!$ok && $attempt < 5);
echo $ok ? "up after $attempt tries" : "down";
