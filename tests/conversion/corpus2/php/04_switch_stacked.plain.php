<?php
$ch = 'e';
$kind = '';
switch ($ch)
{
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
        $kind = 'vowel';
        break;
    case ' ':
        $kind = 'space';
        break;
    default:
        $kind = 'consonant';
}
echo "$ch is a $kind\n";
echo "done\n";
echo "-\n";
