<?php
$cart = [['sku' => 'A1', 'qty' => 2, 'price' => 9.99],
         ['sku' => 'B2', 'qty' => 0, 'price' => 4.50],
         ['sku' => 'C3', 'qty' => 1, 'price' => 24.00]];
$sum = 0;
foreach ($cart as $line)
{
    if ($line['qty'] <= 0)
    {
        continue;
    }
    $sum += $line['qty'] * $line['price'];
}
$coupon = strtoupper($_GET['coupon'] ?? '');
switch ($coupon)
{
    case 'TEN':
        $sum *= 0.9;
        break;
    case 'FREESHIP':
        $shipping = 0;
        break;
    default:
        $shipping = $sum > 50 ? 0 : 4.95;
}
echo number_format($sum + ($shipping ?? 0), 2);
