PROGRAM Sieve;
CONST MAX = 100;
VAR
  isPrime: ARRAY[2..MAX] OF BOOLEAN;
  i, j, count: INTEGER;
BEGIN
  FOR i := 2 TO MAX DO isPrime[i] := TRUE;
  i := 2;
  WHILE i * i <= MAX DO BEGIN
    IF isPrime[i] THEN BEGIN
      j := i * i;
      WHILE j <= MAX DO BEGIN
        isPrime[j] := FALSE;
        j := j + i
      END
    END;
    i := i + 1
  END;
  count := 0;
  FOR i := MAX DOWNTO 2 DO
    IF isPrime[i] THEN BEGIN
      Inc(count);
      IF count <= 5 THEN WriteLn(i)   {the five largest}
    END;
  WriteLn(count, ' primes up to ', MAX)
END.
