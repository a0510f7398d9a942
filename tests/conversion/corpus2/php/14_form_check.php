<?php
// Checks a sign-up form; each field has its own rule
$errors = [];
$name = trim($_POST['name'] ?? '');
$age  = (int)($_POST['age'] ?? 0);
$mail = $_POST['mail'] ?? '';
if ($name === '') {
    $errors[] = 'Name is required';
} elseif (strlen($name) > 40) {
    $errors[] = 'Name is too long';
}
if ($age < 18 || $age > 120) $errors[] = "Age must be 18..120";
if (!filter_var($mail, FILTER_VALIDATE_EMAIL) && !($mail === 'none')) {
    $errors[] = 'Mail address looks wrong: "' . $mail . '"';
}
if (count($errors) == 0) {
    echo "Welcome, $name!";
} else {
    foreach ($errors as $e) echo "<li>$e</li>\n";
}
