<html><body>
<h1>Price list</h1>
<?php
$prices = ['tea' => 2.5, 'coffee' => 3.0, 'cake' => 4.25];
$total = 0;
?>
<table>
<?php foreach ($prices as $name => $price) { ?>
  <tr><td><?= $name ?></td><td><?= number_format($price, 2) ?></td></tr>
<?php
    $total += $price;
} ?>
</table>
<?php
if ($total > 5) {
    echo "<p>Total: $total</p>";
}
?>
</body></html>
