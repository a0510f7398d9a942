<?php $rows = 3; $cols = 4; ?>
<table>
<?php for ($r = 1; $r <= $rows; $r++): ?>
  <tr>
  <?php for ($c = 1; $c <= $cols; $c++): ?>
    <?php if (($r + $c) % 2 == 0): ?>
      <td class="dark"><?= $r * $c ?></td>
    <?php else: ?>
      <td><?= $r * $c ?></td>
    <?php endif; ?>
  <?php endfor; ?>
  </tr>
<?php endfor; ?>
</table>
