<?php
$score = (int) ($argv[1] ?? 72);
$name = $argv[2] ?? 'Sam';
if ($score >= 90)
{
    $grade = 'A';
}
else
{
    if ($score >= 80)
    {
        $grade = 'B';
    }
    else
    {
        if ($score >= 70)
        {
            $grade = 'C';
        }
        else
        {
            $grade = 'F';
        }
    }
}
$stars = '';
for ($i = 0; $i < intdiv($score, 20); $i++)
{
    $stars .= '*';
}
$report = <<<TXT
Report for {$name}
  score: $score
  grade: {$grade} }
TXT;
echo $report, "\n";
switch (true)
{
    case $score > 100:
        echo "impossible\n";
        break;
    case $score < 0:
        echo "negative\n";
        break;
    default:
        echo "$stars\n";
}
echo "end\n";
