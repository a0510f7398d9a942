#pragma once
// Front ends of the source-to-chart conversion, one per source language. Each reads the text as that
// language's users write it (strings, comments, keywords as whole words, statement ends, continuation
// lines, blocks) and hands the line classifiers the plain form their rules were written for, each entry
// carrying the editor line it came from.
#include <string>
#include <vector>

namespace tz::conv {

struct PlainLine {
    std::string text;      // one plain line, as typed (case kept; the driver upper-cases)
    long sourceLine = 0;   // 1-based line in the editor, blank lines counted
    // A simple statement: its first letters open no structure, though they may spell
    // a keyword's beginning ("otherwiseFlag = .T.", "repeatCount := 0;").
    bool statement = false;
};

struct PlainForm {
    std::vector<PlainLine> lines;
    // A construct that cannot be put in plain form: the run converts the lines before it, then stops
    // at stopLine (1-based editor line) with stopMessage (says what to change). 0: none.
    long stopLine = 0;
    std::string stopMessage;
};

// raw: the editor's lines (the text split at CR LF; a lone LF also ends a line), blank lines included.
PlainForm PlainFormPascal(const std::vector<std::string>& raw);      // TargetLanguage 1
PlainForm PlainFormFoxPro(const std::vector<std::string>& raw);      // 2
PlainForm PlainFormVisualBasic(const std::vector<std::string>& raw); // 3
PlainForm PlainFormJava(const std::vector<std::string>& raw);        // 4
PlainForm PlainFormPhp(const std::vector<std::string>& raw);         // 5
// The front end of TargetLanguage 1..5; any other value: every non-blank line as typed.
PlainForm ToPlainForm(int targetLanguage, const std::vector<std::string>& raw);

// Every non-blank line as typed, with its editor line (blank: empty once blanks, code 32, are trimmed).
PlainForm PlainFormAsTyped(const std::vector<std::string>& raw);

// The stop of an IF whose true side holds no statement.
std::string EmptyTrueSideMessage();

// Helpers the front ends share: blanks and tabs trimmed from both ends; ASCII
// letters upper-cased.
std::string TrimBlanksAndTabs(const std::string& s);
std::string UpperAscii(std::string s);

}  // namespace tz::conv
