#pragma once
// The source-to-chart conversion: the source-text window's commands, the
// processed-lines window's Exit, and the run itself, which the canvas's focus
// event starts (ConvertSourceToChart).
#include <string>
#include <vector>

#include "state/Context.h"

namespace tz {

// The "Convert" command: controlfuente is loaded (once) and shown with its text.
void ShowSourceTextWindow(Context& c);
// Draw: saves the undo snapshot and the view, prepares SourceLines from
// controlfuenteText, requests the run and gives the canvas the focus.
void StartConversion(Context& c);
// Exit of controlfuente: no run; the window hides and keeps its text.
void CloseSourceWindow(Context& c);
// Exit of lineasprocesadas.
void CloseProcessedLines(Context& c);

// The canvas received the focus: resets the conversion state and runs a
// requested conversion of SourceLines from the current element.
void ConvertSourceToChart(Context& c);

// The text split into the editor's lines: at every CR LF pair or lone LF (a
// final line end gives an empty last entry, an empty text no entry).
std::vector<std::string> SplitSourceText(const std::string& text);
// The same number of entries: the non-blank ones first, as typed, then empty
// ones. Blank means empty once blanks (code 32) are trimmed.
std::vector<std::string> CompactSourceLines(const std::vector<std::string>& raw);
// The run's source lines from the editor's text: the plain form the language's
// front end gives (SourceLines, each with its editor line in SourceLineNumbers),
// then one empty entry for every blank line of the text; and where the text
// stops being convertible (SourceStopLine, SourceStopMessage).
void PrepareSourceLines(Context& c, const std::string& text);

}  // namespace tz
