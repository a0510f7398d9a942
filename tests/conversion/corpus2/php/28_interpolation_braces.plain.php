<?php
$user = ['name' => 'Ada', 'langs' => ['php', 'c']];
$obj = new stdClass();
$obj->city = 'London';
$n = count($user['langs']);
echo "Hello {$user['name']}, you know {$n} languages\n";
if ($n > 1)
{
    echo "The first is {$user['langs'][0]}, from ${n} in all }\n";
}
for ($i = 0; $i < $n; $i++)
{
    $lang = $user['langs'][$i];
    echo "{$i}: {$lang} {";
    echo "}\n";
}
$msg = "City: {$obj->city}";
while (strlen($msg) < 20)
{
    $msg .= '}';
}
echo $msg, "\n";
$tpl = 'Literal {$notParsed} and }';
echo $tpl;
if (strpos($tpl, '{') !== false)
{
    echo " has a brace\n";
}
$json = "{\"name\": \"{$user['name']}\"}";
echo $json;
echo "\n";
echo "done\n";
echo "bye\n";
echo "{}\n";
echo "end\n";
