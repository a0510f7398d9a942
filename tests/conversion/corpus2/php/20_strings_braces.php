<?php
$user = ['name' => 'Ann', 'role' => 'admin'];
$msg = "Hello {$user['name']}, your role is {$user['role']}";
if ($user['role'] == 'admin') {
    $msg .= ' // you can edit { everything }';
} else if ($user['role'] == 'guest') {
    $msg .= " /* read only */";
}
echo $msg;
$i = 0;
while ($i < 3) { echo "}"; $i++; }
