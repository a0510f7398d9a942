// The source-text window's commands: Draw prepares and requests a run, Exit
// hides the window; and the processed-lines window's Exit.
#include "conversion/ConversionText.h"
#include "conversion/Driver.h"
#include "conversion/FrontEnd.h"
#include "store/Project.h"
#include "store/Queries.h"

namespace tz {

namespace {

// The canvas takes the focus; without a front its focus event runs here.
void focusCanvas(Context& c) {
    if (c.mesa.conversionView) {
        c.mesa.conversionView->syncWindows();
        c.mesa.conversionView->focusCanvas();
    } else {
        ConvertSourceToChart(c);
    }
}

}  // namespace

std::vector<std::string> SplitSourceText(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find('\n', start);
        if (p == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        // A line ends at CR LF, or at a line feed alone.
        const size_t end = p > start && text[p - 1] == '\r' ? p - 1 : p;
        out.push_back(text.substr(start, end - start));
        start = p + 1;
    }
}

std::vector<std::string> CompactSourceLines(const std::vector<std::string>& raw) {
    std::vector<std::string> lines(raw.size());
    size_t n = 0;
    for (const std::string& entry : raw)
        if (!conv::TrimBlanks(entry).empty()) lines[n++] = entry;
    return lines;
}

void PrepareSourceLines(Context& c, const std::string& text) {
    const std::vector<std::string> raw = SplitSourceText(text);
    const conv::PlainForm plain = conv::ToPlainForm(c.g.TargetLanguage, raw);
    Globals& g = c.g;
    g.SourceLines.clear();
    g.SourceLineNumbers.clear();
    g.SourceLineStatements.clear();
    for (const conv::PlainLine& l : plain.lines) {
        g.SourceLines.push_back(l.text);
        g.SourceLineNumbers.push_back(l.sourceLine);
        g.SourceLineStatements.push_back(l.statement ? 1 : 0);
    }
    // The text's blank lines follow as empty entries, as many as it had.
    size_t blanks = 0;
    for (const std::string& entry : raw)
        if (conv::TrimBlanks(entry).empty()) ++blanks;
    g.SourceLines.resize(g.SourceLines.size() + blanks);
    g.SourceLineNumbers.resize(g.SourceLines.size(), 0);
    g.SourceLineStatements.resize(g.SourceLines.size(), 0);
    g.SourceStopLine = plain.stopLine;
    g.SourceStopMessage = plain.stopMessage;
    const bool stopInText = plain.stopLine > 0 && static_cast<size_t>(plain.stopLine) <= raw.size();
    g.SourceStopText = stopInText ? raw[static_cast<size_t>(plain.stopLine) - 1] : std::string();
}

void ShowSourceTextWindow(Context& c) {
    c.mesa.controlfuente.Loaded = true;
    c.mesa.controlfuente.Visible = true;
    if (c.mesa.conversionView) c.mesa.conversionView->syncWindows();
}

void StartConversion(Context& c) {
    if (c.g.ConversionRunning) return;
    Globals& g = c.g;
    Mesa& m = c.mesa;
    WorkFiles& s = c.store;
    const std::string selectedKey = s.ElementBuffer.Key.str();
    g.SavedPictureTop = static_cast<float>(m.Picture1.Top);
    g.SavedPictureLeft = static_cast<float>(m.Picture1.Left);
    g.SavedHScrollTop = static_cast<float>(m.HScroll1.Top);
    g.SavedHScrollLeft = static_cast<float>(m.HScroll1.Left);
    g.SavedVScrollLeft = static_cast<float>(m.VScroll1.Left);
    g.SavedVScrollTop = static_cast<float>(m.VScroll1.Top);
    c.host.messageBox("This action requires a process of saving", "Trazalin. Warning", MsgButtons::OK,
                      MsgIcon::Exclamation);
    g.UndoViewSaved = 9;
    long selected = s.position(F_GENER) - 1;
    if (selected < 1 || selected > s.recordCount(F_GENER)) selected = 1;
    g.CurrentElement = selected;
    // A snapshot the disk refuses is reported there and leaves Undo with
    // nothing to restore; the conversion goes ahead on the chart in memory.
    WriteUndoSnapshot(c);
    g.ConvertFromKey = selectedKey;
    FindConvertFromElement(c);
    PrepareSourceLines(c, m.controlfuenteText);
    g.Converting = "SI";
    m.controlfuente.Visible = false;
    focusCanvas(c);
}

void CloseSourceWindow(Context& c) {
    if (c.g.ConversionRunning) return;
    c.g.Converting = "NO";
    c.mesa.controlfuente.Visible = false;
    focusCanvas(c);
}

void CloseProcessedLines(Context& c) {
    c.mesa.lineasprocesadas.Visible = false;
    c.g.Converting = "NO";
    if (c.mesa.conversionView) {
        c.mesa.conversionView->syncWindows();
        c.mesa.conversionView->focusCanvas();
    }
}

}  // namespace tz
