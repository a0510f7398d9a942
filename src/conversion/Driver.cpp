// The conversion run: one pass per source line, a queued follow-on line first;
// each line is classified and then appended to the open process box, built as
// a new element at the current element, or left to what the classifier did.
#include "conversion/Driver.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "conversion/ClassifierSupport.h"
#include "conversion/Classifiers.h"
#include "conversion/ConversionText.h"
#include "insertion/Insertion.h"
#include "canvas/CanvasView.h"
#include "canvas/InstructionEditor.h"
#include "store/Queries.h"

namespace tz {

using namespace conv;

namespace {

// Queued passes in a row beyond this mean a line keeps queueing follow-on
// lines for ever: the run ends as an unexpected error instead of hanging.
constexpr int kMaxQueuedPassesInARow = 200;

// How a run ended before its completion box.
enum class RunEnd { Completed, Stopped };

void syncWindows(Context& c) {
    if (c.mesa.conversionView) c.mesa.conversionView->syncWindows();
}

// The canvas view back to its start place, leaving Converting as it is.
void resetViewKeepingConverting(Context& c) {
    const std::string converting = c.g.Converting;
    ResetCanvasView(c);
    c.g.Converting = converting;
}

bool buildsSomething(int code) { return code == 1 || code == 2 || code == 3 || code == 4 || code == 7 || code == 9; }

// Holds the re-entry guard for the length of a run, and tells the host when
// the run starts and ends. The list of records written that the checks after
// each insertion follow during the run (see KeepBranchesApart) ends with it.
struct RunningGuard {
    explicit RunningGuard(Context& c) : c_(c) {
        c_.g.ConversionRunning = true;
        c_.host.longRunStarted();
    }
    ~RunningGuard() {
        c_.host.longRunEnded();
        c_.g.ConversionRunning = false;
        c_.store.stopFollowingWrites();
    }
    Context& c_;
};

// D: a classifier or closing routine rejected the line.
void failureStop(Context& c) {
    Scene& sc = c.scene;
    SelectElement(c, c.mesa.LineStartKey);
    const ElementRecord& e = c.store.ElementBuffer;
    const int i = e.ControlIndex;
    auto frame = [&](ControlArray& a, int code) {
        sc.FrameBy(a[i], -50, -50, 100, 100);
        if (code) c.g.StructureToInsert = code;
    };
    switch (e.Kind) {
        case 2:
            frame(sc.trabajo, 1);
            break;
        case 3:
            frame(sc.si, 4);
            break;
        case 4:
            frame(sc.mientras, 2);
            break;
        case 5:
            frame(sc.ini_repe, 3);
            break;
        case 6:
            frame(sc.INICIO, 0);
            break;
        case 7:
            frame(sc.casos, 7);
            break;
        case 8:
            frame(sc.OPCION, 1);
            break;
        default:
            break;  // a FOR is not framed
    }
    c.g.Converting = "NO";
    resetViewKeepingConverting(c);
    c.mesa.lineasprocesadas.Loaded = true;
    c.mesa.lineasprocesadas.Visible = true;
    if (c.mesa.conversionView) c.mesa.conversionView->showProcessedLines();
    c.g.PaletteResetPending = "SI";
}

// I: anything that went wrong while a line was converted ends the run here.
void handleConversionError(Context& c) {
    c.host.messageBox("Unexpected error on the line " + Str(c.g.EditorLine()) + "->" +
                          TrimBlanks(c.g.CurrentSourceLine),
                      "Trazalin stop the process", MsgButtons::OK, MsgIcon::Critical);
    c.g.PaletteResetPending = "SI";
    resetViewKeepingConverting(c);
    if (c.store.get(F_GENER, 1)) {
        const ElementRecord& e = c.store.ElementBuffer;
        if (c.scene.INICIO.IsLoaded(e.ControlIndex)) c.scene.FrameBy(c.scene.INICIO[e.ControlIndex], -20, -50, 100, 40);
    }
    c.g.Converting = "NO";
}

// A brace that no brace before it on the line opens ends a block; the braces
// of "int[] v = {4, 8, 15};" open and close on their line.
bool ClosesABlock(const std::string& code) {
    int depth = 0;
    for (const char ch : code) {
        if (ch == '{') ++depth;
        else if (ch == '}' && depth-- == 0) return true;
    }
    return false;
}

// A line the language's front end could not put in plain form ends the run
// after the lines before it, as a rejected line does.
void plainFormStop(Context& c, long line, const std::string& typed, const std::string& message) {
    Globals& g = c.g;
    Mesa& m = c.mesa;
    m.LineStartKey = c.store.ElementBuffer.Key.str();
    g.CurrentSourceLine = NormaliseLine(typed);
    m.listaprocesadas.AddItem(g.CurrentSourceLine);
    c.host.messageBox("Error on line:" + Str(line) + " ........[" + g.CurrentSourceLine + "]", message, MsgButtons::OK,
                      MsgIcon::Exclamation);
    StopConversion(c);
    failureStop(c);
}

// What a run notes for the words of its completion: the structures it built,
// each with the editor line that opened it, and where a text was first cut to
// fit its record.
struct RunNotes {
    struct Opened {
        int kind;
        long record;
        long line;
    };
    std::vector<Opened> opened;
    long firstCutLine = 0;
};

// E: the line joins the text of the process box this run opened last. False
// when this run has no open box: the line then opens one, rather than being
// lost or written into a box of an earlier run.
bool appendToOpenBox(Context& c, const std::string& line, ProcessPieceRecords& pieces) {
    const int lang = c.g.TargetLanguage;
    // A line the front end read as a statement is the box's, whatever it
    // begins with (Visual Basic's End, which ends the program).
    if (lang == 4 || lang == 5) {
        if (!c.g.CurrentLineIsStatement && ClosesABlock(CodeOfCurrentLine(c, line))) return true;
    } else if (!c.g.CurrentLineIsStatement) {
        const std::string head = Left(line, 4);
        if (head == "END " || head == "END/" || line == "END") return true;
    }
    Mesa& m = c.mesa;
    if (m.OpenBoxKey.empty() || !c.scene.cajatexto.IsLoaded(m.OpenBoxCaption)) return false;
    Control& box = c.scene.cajatexto[m.OpenBoxCaption];
    const size_t oldLength = box.Text.size();
    box.Text += "\r\n" + TrimBlanks(line);
    KeyText key;
    key = m.OpenBoxKey;
    // Only what the longer text changes is written, so a long box costs no more
    // per line than a short one.
    if (!AppendProcessText(c, key, m.OpenBoxRecord, oldLength, box.Text, pieces))
        throw ConversionRuntimeError("process text too long");
    return true;
}

// F: a new element for the line at the current element. False when the
// placement was refused (the run then ends at once).
bool insertNewElement(Context& c, RunNotes& notes) {
    Mesa& m = c.mesa;
    WorkFiles& s = c.store;
    const int code = c.g.StructureToInsert;
    if (!buildsSomething(code)) return true;
    // A condition keeps 70 characters in its record and a CASE selector 15, as
    // an entry keeps them: the chart shows what is saved.
    if (code != 1) {
        const size_t room = code == 7 ? 15 : 70;
        const std::string condition = TrimBlanks(m.ConditionText);
        if (condition.size() > room) {
            m.ConditionText = TrimBlanks(condition.substr(0, room));
            if (!notes.firstCutLine) notes.firstCutLine = c.g.EditorLine();
        }
    }
    m.OptionAdded = 0;
    // A chart can spread left of the canvas's edge, so a chosen side column
    // may be any X: whether one was chosen is kept apart from its value.
    // Without a choice the new element goes to an open IF's else side, as a
    // press on the IF's own column puts it (other anchors place it themselves).
    if (m.BranchChosen) {
        m.NewElementX = m.BranchClickX;
        m.BranchChosen = false;
        m.BranchClickX = 0;
    } else {
        m.NewElementX = s.ElementBuffer.X;
    }
    m.NewElementY = 0;
    m.AnchorKey = s.ElementBuffer.Key.str();
    m.AnchorKind = s.ElementBuffer.Kind;
    const PlaceResult placed = PlaceNewElement(c, InsertionMode::Conversion, c.g.CurrentSourceLine);
    if (!placed) {
        // A limit of the chart stops the run at this line, as a rejected line does.
        if (placed.atLimit) {
            if (placed.recordsFull)
                ShowLineError(c, "Illegal Operation", MsgIcon::None,
                              "The chart is full: a chart holds at most 32767 connector lines, and as many "
                              "elements of each kind. Error on line:");
            else
                ShowLineError(c, "Illegal Operation", MsgIcon::None);
            StopConversion(c);
        }
        if (c.g.ConversionFailed == "SI")
            failureStop(c);
        else if (c.g.Converting == "SI")
            ResetCanvasView(c);
        return false;
    }
    BuildChosenStructure(c, InsertionMode::Conversion, code == 1 ? c.g.CurrentSourceLine : m.ConditionText);
    if (code == 1 && s.ElementBuffer.Kind == 2) {
        m.OpenBoxKey = s.ElementBuffer.Key.trimmed();
        m.OpenBoxRecord = s.ElementBuffer.RecordNumber;
        m.OpenBoxCaption = s.ElementBuffer.CaptionIndex;
    }
    const int kind = s.ElementBuffer.Kind;
    if (code != 1 && (kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9))
        notes.opened.push_back({kind, s.ElementBuffer.RecordNumber, c.g.EditorLine()});
    return true;
}

// The greatest Y of the chart's elements rounded to the nearest integer
// (halves to even, kept inside 32 bits); 0 when none lies below 0.
int32_t chartBottom(const WorkFiles& s) {
    float y = 0;
    if (!s.greatestElementY(y) || !(static_cast<double>(y) > 0)) return 0;
    const double r = std::nearbyint(static_cast<double>(y));
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

// G: the canvas grows with the chart. Its bottom is read from the work files'
// index of the elements' tops, once a line, where a read of every element
// would make a long text's run grow with the square of its length; the
// element is then looked up again, as the store's FindChartBottom leaves it.
void adjustChartHeight(Context& c) {
    c.mesa.ChartBottom = chartBottom(c.store);
    c.mesa.SearchKey = c.store.ElementBuffer.Key.str();
    FindElementByKey(c);
    GrowCanvasToChart(c);
}

// C: one pass. False when the run ended during it.
bool onePass(Context& c, int& queuedInARow, ProcessPieceRecords& pieces, RunNotes& notes) {
    Globals& g = c.g;
    Mesa& m = c.mesa;
    c.host.doEvents();
    const bool braceLanguage = g.TargetLanguage == 4 || g.TargetLanguage == 5;
    if (TrimBlanks(g.QueuedLine1).empty()) {
        queuedInARow = 0;
        m.LineIsHeldComment = false;
        // An entry begins inside a comment when an earlier one left it open.
        m.LineBeginsInComment = EntryBeginsInComment(c, g.SourceLineIndex);
        std::string& entry = g.SourceLines.at(static_cast<size_t>(g.SourceLineIndex));
        g.StripInput = Upper(TrimBlanks(entry));
        extraeiren(c);
        entry = g.StripResult;
        g.CurrentSourceLine = g.StripResult;
        const size_t at = static_cast<size_t>(g.SourceLineIndex);
        g.CurrentLineIsStatement = at < g.SourceLineStatements.size() && g.SourceLineStatements[at] != 0;
    } else {
        // A queued line begins where its line's code was cut, or is an end marker.
        m.LineBeginsInComment = false;
        // A comment line held for a CASE label stays comment, though the line
        // that carried it on (a block comment's middle) reads like code.
        m.LineIsHeldComment = m.HeldCommentsQueued > 0;
        if (m.LineIsHeldComment) --m.HeldCommentsQueued;
        g.CurrentSourceLine = g.QueuedLine1;
        g.CurrentLineIsStatement = false;
        g.QueuedLine1 = g.QueuedLine2;
        g.QueuedLine2 = "";
        g.SourceLineIndex -= 1;
        if (++queuedInARow > kMaxQueuedPassesInARow) throw ConversionRuntimeError("endless follow-on lines");
        if (!m.QueuedAfter.empty()) {
            // Lines held back from the text itself: as many as it had, never endless.
            g.QueuedLine2 = m.QueuedAfter.front();
            m.QueuedAfter.erase(m.QueuedAfter.begin());
            queuedInARow = 0;
        }
    }
    if (braceLanguage) {
        // Blanks and tabs at the end of a line are nothing ("}" and a tab is "}").
        std::string& line = g.CurrentSourceLine;
        line.erase(line.find_last_not_of(" \t") + 1);
    }
    const std::string trimmed = TrimBlanks(g.CurrentSourceLine);
    // A Pascal BEGIN adds nothing, a comment after it neither.
    if (g.TargetLanguage == 1 && !m.LineIsHeldComment && CommentFreeLine(c) == "BEGIN") {
        adjustChartHeight(c);
        return true;
    }
    // A brace alone on a line inside a comment is a line of the comment's text.
    if (braceLanguage && !m.LineBeginsInComment && !m.LineIsHeldComment) {
        if (trimmed == "{") {
            adjustChartHeight(c);
            return true;
        }
        if (trimmed == "}") g.CurrentSourceLine = NextCodeLineBeginsWithElse(c) ? "END " : "END;";
    }
    m.LineStartKey = c.store.ElementBuffer.Key.str();
    if (TrimBlanks(g.CurrentSourceLine).empty()) {
        adjustChartHeight(c);
        return true;
    }

    m.LineClass = Left(g.CurrentSourceLine, 2);
    m.listaprocesadas.AddItem(g.CurrentSourceLine);
    if (LineClassifier& classify = LineClassifierFor(g.TargetLanguage)) {
        classify(c);
    } else {
        m.NewElementNeeded = "NO";  // no classifier: the line asks for nothing
    }

    if (m.UntilCaptionCut) {
        m.UntilCaptionCut = false;
        if (!notes.firstCutLine) notes.firstCutLine = c.g.EditorLine();
    }
    if (g.ConversionFailed == "SI") {
        failureStop(c);
        return false;
    }
    // A box stays open for appends only while the classifier keeps it open.
    if (m.ProcessBoxOpen != "S") m.OpenBoxKey.clear();
    bool build = m.NewElementNeeded == "SI";
    if (g.StructureToInsert == 1 && m.NewElementNeeded == "NO" &&
        (g.CurrentSourceLine != "END;" || m.LineBeginsInComment || m.LineIsHeldComment) &&
        !appendToOpenBox(c, g.CurrentSourceLine, pieces))
        build = true;
    if (build && !insertNewElement(c, notes)) return false;
    adjustChartHeight(c);
    return true;
}

// Whether the structure this run built is still open at the end of the text.
bool stillOpen(const Context& c, const RunNotes::Opened& o) {
    static const FileNo files[10] = {F_GENER, F_GENER, F_GENER, F_IF, F_WHILE, F_REPIT, F_GENER, F_CASOG, F_GENER, F_FOR};
    const uint8_t* bytes = c.store.peek(files[o.kind], o.record);
    if (!bytes) return false;
    switch (o.kind) {
        case 5: {
            RepeatRecord r;
            r.fromBytes(bytes);
            return r.UntilY == 0;
        }
        case 7: {
            CaseRecord r;
            r.fromBytes(bytes);
            return r.CloseY == 0;
        }
        default: {
            ConditionRecord r;
            r.fromBytes(bytes);
            return r.CloseY == 0;
        }
    }
}

// "Conversion Completed", and what the chart holds that the text did not say:
// structures the text left open, conditions cut to their record.
std::string completionText(const Context& c, const RunNotes& notes) {
    static const char* names[10] = {"", "", "", "IF", "WHILE", "REPEAT", "", "CASE", "", "FOR"};
    std::string text = "Conversion Completed";
    std::string open;
    for (const RunNotes::Opened& o : notes.opened) {
        if (!stillOpen(c, o)) continue;
        open += std::string(open.empty() ? "" : ", ") + "the " + names[o.kind] + " of line " + std::to_string(o.line);
    }
    if (!open.empty())
        text += "\r\nThe text ends with structures still open: " + open + ". Close them in the text, or on the chart.";
    if (notes.firstCutLine)
        text += "\r\nA condition longer than 70 characters (or a CASE selector longer than 15) was cut to fit, first on line " +
                std::to_string(notes.firstCutLine) + ".";
    return text;
}

// B to H2: the run. Returns how it ended.
RunEnd run(Context& c) {
    Globals& g = c.g;
    Mesa& m = c.mesa;
    RunningGuard running(c);
    m.listaprocesadas.Clear();
    g.ConversionFailed = "NO";
    c.utiles.Timer1Enabled = false;
    m.VScroll1.Visible = false;
    m.HScroll1.Visible = false;
    // Nothing of an earlier run (or of the interactive editing) carries over.
    m.ProcessBoxOpen = "N";
    m.CaseLabelState = "N";
    m.NewElementNeeded = "NO";
    m.BranchClickX = 0;
    m.BranchChosen = false;
    m.OpenBoxKey.clear();
    m.OpenBoxRecord = 0;
    m.OpenBoxCaption = 0;
    m.LineBeginsInComment = false;
    m.CommentScanEntry = 0;
    m.CommentScanOpen = false;
    m.QueuedAfter.clear();
    m.ElseIfKeys.clear();
    m.CaseHeadComments.clear();
    m.LabelLineBefore = false;
    m.HeldCommentsQueued = 0;
    m.LineIsHeldComment = false;
    g.CurrentLineIsStatement = false;

    // Where the text stops being convertible holds for this run only.
    const long stopLine = g.SourceStopLine;
    const std::string stopText = g.SourceStopText, stopMessage = g.SourceStopMessage;
    g.SourceStopLine = 0;
    g.SourceStopText.clear();
    g.SourceStopMessage.clear();

    const long upper = static_cast<long>(g.SourceLines.size()) - 1;
    int queuedInARow = 0;
    ProcessPieceRecords pieces;  // of the box the appends go to
    RunNotes notes;
    try {
        // The run's writes reach the disk once, at its end (or at a stop), in
        // one write a file: a line that makes room shifts many records, and
        // the memory copy is what every read of the run sees.
        WriteHold held(c.store);
        for (g.SourceLineIndex = 0; g.SourceLineIndex <= upper; ++g.SourceLineIndex)
            if (!onePass(c, queuedInARow, pieces, notes)) return RunEnd::Stopped;
        // Follow-on lines queued by the last line are converted too, as they
        // would be if the text ended with an empty line.
        while (!TrimBlanks(g.QueuedLine1).empty()) {
            if (!onePass(c, queuedInARow, pieces, notes)) return RunEnd::Stopped;
            ++g.SourceLineIndex;
        }
        if (stopLine > 0) {
            plainFormStop(c, stopLine, stopText, stopMessage);
            return RunEnd::Stopped;
        }
    } catch (const std::exception&) {
        handleConversionError(c);
        return RunEnd::Stopped;
    }
    c.host.messageBox(completionText(c, notes), "Trazalin", MsgButtons::OK, MsgIcon::Information);
    m.VScroll1.Visible = true;
    m.HScroll1.Visible = true;
    c.utiles.Timer1Enabled = true;
    return RunEnd::Completed;
}

}  // namespace

void ConvertSourceToChart(Context& c) {
    // The run lets window events through once a line; none of them may start
    // another run inside it.
    if (c.g.ConversionRunning) return;
    Globals& g = c.g;
    Mesa& m = c.mesa;
    g.QueuedLine1.clear();
    g.QueuedLine2.clear();
    m.QueuedAfter.clear();
    m.ConditionText.clear();
    m.EnclosingKind.clear();
    g.SourceLineIndex = 0;
    m.ElsePending = "N";
    m.lineasprocesadas.Loaded = true;
    m.lineasprocesadas.Visible = false;
    m.listaprocesadas.Clear();
    if (g.Converting == "SI") CheckInsertionPoint(c);
    if (g.Converting == "SI" && run(c) == RunEnd::Stopped) {
        syncWindows(c);
        return;
    }
    if (g.Converting == "SI")
        for (int i = 1; i <= 8; ++i) c.utiles.Image[i].Visible = true;
    g.Converting = "NO";
    syncWindows(c);
}

}  // namespace tz
