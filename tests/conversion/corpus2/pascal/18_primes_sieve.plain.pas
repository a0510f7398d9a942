PROGRAM Sieve;
CONST MAX = 100;
VAR
  isPrime: ARRAY[2..MAX] OF BOOLEAN;
  i, j, count: INTEGER;
BEGIN
  FOR i := 2 TO MAX DO
  BEGIN
    isPrime[i] := TRUE;
  END;
  i := 2;
  WHILE i * i <= MAX DO
  BEGIN
    IF isPrime[i] THEN
    BEGIN
      j := i * i;
      WHILE j <= MAX DO
      BEGIN
        isPrime[j] := FALSE;
        j := j + i;
      END;
    END;
    i := i + 1;
  END;
  count := 0;
  FOR i := MAX DOWNTO 2 DO
  BEGIN
    IF isPrime[i] THEN
    BEGIN
      Inc(count);
      IF count <= 5 THEN
      BEGIN
        WriteLn(i);
      END;
    END;
  END;
  WriteLn(count, ' primes up to ', MAX);
END.
