// The source-text window's commands: Draw prepares and requests a run, Exit
// hides the window; and the processed-lines window's Exit.
#include "conversion/ConversionText.h"
#include "conversion/Driver.h"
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
        size_t p = text.find("\r\n", start);
        if (p == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, p - start));
        start = p + 2;
    }
}

std::vector<std::string> CompactSourceLines(const std::vector<std::string>& raw) {
    std::vector<std::string> lines(raw.size());
    size_t n = 0;
    for (const std::string& entry : raw)
        if (!conv::TrimBlanks(entry).empty()) lines[n++] = entry;
    return lines;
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
    g.SourceLines = CompactSourceLines(SplitSourceText(m.controlfuenteText));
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
