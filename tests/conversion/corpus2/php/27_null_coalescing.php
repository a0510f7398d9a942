<?php
// Settings from the query string, with defaults
$page  = (int) ($_GET['page'] ?? 1);
$sort  = $_GET['sort'] ?? 'name';
$order = $_GET['order'] ?: 'asc';
$user  = $_SESSION['user']['name'] ?? null;
$limit = isset($_GET['limit']) ? (int) $_GET['limit'] : 20;
if ($page < 1) $page = 1;
if (!in_array($sort, ['name', 'date', 'size'], true)) {
    $sort = 'name';
} else if ($sort === 'size') {
    $order = $order === 'asc' ? 'desc' : 'asc';
}
$greeting = $user
    ? "Welcome back, " . htmlspecialchars($user)
    : "Welcome, guest";
$offset = ($page - 1) * $limit;
$sql = "SELECT * FROM files ORDER BY $sort $order LIMIT $limit OFFSET $offset";
$title = $_GET['title'] ?? $_POST['title'] ?? 'Files';
$count = $count ?? 0;
$count ??= 10;
do {
    $count--;
} while ($count > $limit ?: 5);
echo $greeting, "\n", $title, "\n", $sql;
