<?php
$status = $_GET['s'] ?? 'x';
switch ($status)
{
    case 'new':
        $label = 'New order';
        break;
    default:
        $label = 'Unknown';
        break;
    case 'paid':
    case 'shipped':
        $label = ucfirst($status);
        if ($status == 'shipped')
        {
            $label .= ' (on its way)';
        }
        break;
}
echo "<b>$label</b>";
