<?php
function discount($total) {
    if ($total > 100)
    {
        return $total * 0.9;
    }
    return $total;
}
echo discount(150);
