<?php
// Checking a login form
$user = trim($_POST['user'] ?? '');
$pass = $_POST['pass'] ?? '';
$errors = [];
if ($user === '') {
    $errors[] = 'user is empty';
}
if (strlen($pass) < 8) {
    $errors[] = 'password too short';
} elseif (!preg_match('/[0-9]/', $pass)) {
    $errors[] = 'password needs a digit';
}
if (count($errors) > 0) {
    foreach ($errors as $e) {
        echo "<p class=\"error\">$e</p>\n";
    }
} else {
    echo "<p>Welcome, $user</p>\n";
}
echo "<!-- end of form -->\n";
