#pragma once
// Source texts written as programmers write them, for long runs of the
// conversion: one block per language (lower case, indented, every structure
// once), repeated inside an outer loop per block, so that a text of any length
// keeps the chart's top level short.
#include <string>

namespace tz::test {

// The block of a language (1 Pascal, 2 FoxPro, 3 Visual Basic, 4 Java, 5 PHP),
// lines joined and ended by CR LF.
inline std::string SourceBlock(int language) {
    switch (language) {
        case 1:
            return "while run do\r\nbegin\r\n  a := a + 1;\r\n  if a > 10 then\r\n  begin\r\n    b := 1;\r\n  end\r\n"
                   "  else\r\n  begin\r\n    b := 2;\r\n  end;\r\n  while b < 5 do\r\n  begin\r\n    b := b + 1;\r\n"
                   "    writeln(b);\r\n  end;\r\n  for i := 1 to 3 do\r\n  begin\r\n    s := s + i;\r\n  end;\r\n"
                   "  repeat\r\n    a := a - 1;\r\n  until a < 0;\r\n  case k of\r\n  1:\r\n  begin\r\n    c := 1;\r\n"
                   "  end;\r\n  2:\r\n  begin\r\n    c := 2;\r\n  end;\r\n  end;\r\nend;\r\n";
        case 2:
            return "do while run\r\n  a = a + 1\r\n  if a > 10\r\n    b = 1\r\n  else\r\n    b = 2\r\n  endif\r\n"
                   "  do while b < 5\r\n    b = b + 1\r\n    ? b\r\n  enddo\r\n  for i = 1 to 3\r\n    s = s + i\r\n"
                   "  endfor\r\n  do case\r\n  case k = 1\r\n    c = 1\r\n  case k = 2\r\n    c = 2\r\n  otherwise\r\n"
                   "    c = 3\r\n  endcase\r\n  scan\r\n    n = n + 1\r\n  endscan\r\nenddo\r\n";
        case 3:
            return "Do While run\r\n  a = a + 1\r\n  If a > 10 Then\r\n    b = 1\r\n  Else\r\n    b = 2\r\n  End If\r\n"
                   "  While b < 5\r\n    b = b + 1\r\n  Wend\r\n  For i = 1 To 3\r\n    s = s + i\r\n  Next i\r\n"
                   "  Do\r\n    a = a - 1\r\n  Loop Until a < 0\r\n  Select Case k\r\n    Case 1\r\n      c = 1\r\n"
                   "    Case 2\r\n      c = 2\r\n  End Select\r\nLoop\r\n";
        case 4:
        case 5: {
            const std::string v = language == 5 ? "$" : "";
            return "while (" + v + "run) {\r\n  " + v + "a = " + v + "a + 1;\r\n  if (" + v + "a > 10) {\r\n    " + v +
                   "b = 1;\r\n  } else {\r\n    " + v + "b = 2;\r\n  }\r\n  while (" + v + "b < 5) {\r\n    " + v +
                   "b++;\r\n    echo(" + v + "b);\r\n  }\r\n  for (" + v + "i = 0; " + v + "i < 3; " + v +
                   "i++) {\r\n    " + v + "s += " + v + "i;\r\n  }\r\n  do {\r\n    " + v + "a--;\r\n  } while (" + v +
                   "a > 0);\r\n  switch (" + v + "k) {\r\n    case 1:\r\n      " + v + "c = 1;\r\n      break;\r\n"
                   "    case 2:\r\n      " + v + "c = 2;\r\n      break;\r\n  }\r\n}\r\n";
        }
        default:
            return "";
    }
}

// Whole blocks of the language up to about `lines` lines (at least one block).
inline std::string SourceText(int language, int lines) {
    const std::string block = SourceBlock(language);
    int perBlock = 0;
    for (char ch : block) perBlock += ch == '\n';
    std::string text;
    for (int n = 0; n == 0 || n + perBlock <= lines; n += perBlock) text += block;
    return text;
}

// `lines` statement lines that all go into one process box.
inline std::string StatementLines(int language, int lines) {
    const std::string set = language == 1 ? " := " : " = ";
    const std::string end = language == 1 || language >= 4 ? ";" : "";
    std::string text;
    for (int n = 1; n <= lines; ++n) text += "x" + std::to_string(n % 1000) + set + std::to_string(n) + end + "\r\n";
    return text;
}

}  // namespace tz::test
