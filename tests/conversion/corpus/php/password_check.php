<?php
// Strength of a password, character by character.
$pw = "Secr3t!pass";
$upper = 0; $digit = 0; $other = 0;
$i = 0;
while ($i < strlen($pw)) {
    $ch = $pw[$i];
    if (ctype_upper($ch)) {
        $upper++;
    } else {
        if (ctype_digit($ch)) {
            $digit++;
        } else {
            if (!ctype_lower($ch)) {
                $other++;   # a sign
            }
        }
    }
    $i++;
}
/* the score */
$score = 0;
if (strlen($pw) >= 8) $score++;
if ($upper > 0) $score++;
if ($digit > 0) $score++;
if ($other > 0) $score++;
echo "score $score of 4\n";
?>
