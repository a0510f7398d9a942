<?php
$ext = strtolower(pathinfo($_FILES['f']['name'] ?? 'x.bin', PATHINFO_EXTENSION));
$size = $_FILES['f']['size'] ?? 0;
switch ($ext) {
    case 'jpg': case 'jpeg':
    case 'png':
    case 'gif':
        $kind = 'image';
        $limit = 2000000;
        break;
    case 'pdf':
        $kind = 'document';
        $limit = 5000000;
        break;
    case 'zip': // archives are checked later
    case 'gz':
        $kind = 'archive';
        $limit = 10000000;
        if ($size > $limit) { $kind = 'too big'; }
        break;
    default:
        $kind = 'unknown';
        $limit = 0;
}
if ($size > $limit && $kind != 'too big') echo "File too large for a $kind\n";
else echo "Accepted: $kind\n";
echo "Limit was $limit bytes\n";
