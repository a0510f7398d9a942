// The conversion run driven by a scripted classifier: the order in which lines
// and follow-on lines reach it, the lines passed over, the state a run starts
// from, the append to the open box, and each way a run ends.
#include <functional>
#include <map>

#include "conversion/ClassifierSupport.h"
#include "conversion/Classifiers.h"
#include "conversion/ConversionText.h"
#include "conversion/Driver.h"
#include "insertion/InsertionFixture.h"
#include "store/ProjectLoad.h"

using namespace tz;
using tz::test::ChartBuilder;
using tz::test::InsertionFixture;
using K = tz::test::ChartBuilder;

namespace {

// One call of the classifier as the driver made it.
struct Call {
    // The line as the classifier received it, trimmed and upper-cased; index is its zero-based
    // place in the source lines, and queued follow-on lines carry the index of the line that
    // queued them.
    std::string line;
    long index;
    // Defaulted so that vectors of calls compare whole in EXPECT_EQ.
    bool operator==(const Call&) const = default;
};

// A classifier whose lines are instructions, with actions for chosen lines.
struct Script {
    std::vector<Call> calls;
    // Actions keyed by the normalised line text (for example "Q", not "q"); a line with no entry
    // goes through instruction.
    std::map<std::string, std::function<void(Context&)>> on;

    // The instruction rule every classifier shares: a new box unless one is open.
    static void instruction(Context& c) {
        // NewElementNeeded is "SI" only when no box is open, and the box is then marked open, so
        // "a\r\nb" gives one box "A\r\nB": A opens it and B is appended.
        c.g.StructureToInsert = 1;
        c.mesa.NewElementNeeded = c.mesa.ProcessBoxOpen == "S" ? "NO" : "SI";
        c.mesa.ProcessBoxOpen = "S";
    }
    // The lambda captures this. Script is declared before over in DriverFixture, so members are
    // destroyed in reverse order and the override goes before the script it points into.
    LineClassifier classifier() {
        return [this](Context& c) {
            // Recorded before the action runs, so a line whose action throws (CUT, LAST) still
            // appears in calls.
            calls.push_back({c.g.CurrentSourceLine, static_cast<long>(c.g.SourceLineIndex)});
            auto it = on.find(c.g.CurrentSourceLine);
            if (it != on.end())
                it->second(c);
            else
                instruction(c);
        };
    }
};

struct DriverFixture : InsertionFixture {
    Script script;
    int language = 2;
    // Held for the fixture's whole life, so every run in a test reaches the Script classifier for
    // this language.
    std::unique_ptr<LineClassifierOverride> over;

    // Language 2 by default; the cases for Pascal, Visual Basic and Java pass their own number,
    // which chooses both the override and the language the run reads lines for.
    explicit DriverFixture(int lang = 2) : language(lang) {
        over = std::make_unique<LineClassifierOverride>(language, script.classifier());
        c.g.TargetLanguage = language;
    }
    // Draw with this text in the source window, the start symbol (or the given key) selected.
    void draw(const std::string& text, const std::string& from = "1") {
        // The element selected here is where the run starts inserting; a later draw may start from
        // an existing box such as "2".
        select(from);
        c.mesa.controlfuenteText = text;
        StartConversion(c);
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        // Every message shown in the fixture's life, in order, as title|text; the first of a run
        // is always kWarning in these tests.
        for (const auto& s : host.shown) out.push_back(s.title + "|" + s.text);
        return out;
    }
    std::string boxText(const std::string& key) {
        const ElementRecord e = element(key);
        return c.scene.cajatexto[e.CaptionIndex].Text;
    }
    // The process record in F_TRABAJ that the element's RecordNumber points at; its Text is the
    // stored head of the box text.
    ProcessRecord process(const std::string& key) { return record<ProcessRecord>(F_TRABAJ, element(key).RecordNumber); }
    // The live pieces of a box, in piece order.
    std::vector<std::string> pieces(const std::string& key) {
        std::vector<std::string> out;
        // Scans every F_TRABAUX record and keeps those of this key; PieceNumber is one-based and
        // the vector grows to fit, so pieces stored out of order land in place, and a missing
        // piece stays "".
        for (long n = 1; n <= c.store.recordCount(F_TRABAUX); ++n) {
            ProcessTextRecord r = record<ProcessTextRecord>(F_TRABAUX, n);
            if (r.Key.trimmed() != key) continue;
            if (out.size() < static_cast<size_t>(r.PieceNumber)) out.resize(r.PieceNumber);
            out[r.PieceNumber - 1] = r.Text.str();
        }
        return out;
    }
};

const std::string kWarning = "Trazalin. Warning|This action requires a process of saving";
const std::string kCompleted = "Trazalin|Conversion Completed";

}  // namespace

// Splitting ends a line at CR LF or at a lone LF; compaction moves the non-blank lines to the
// front in order and pads with "" to the same count, so "  a", "   ", "\tb", "", "C  " become "
// a", "\tb", "C  ", "", "". An empty text gives no lines at all.
TEST(ConversionSourceText, SplitAndCompaction) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\nB", {"A", "B"}},
        {"A\r\n", {"A", ""}},
        {"A\nB", {"A", "B"}},                                              // a lone line feed ends a line too
        {"A\n\r\nB\r", {"A", "B\r", ""}},                                 // a lone carriage return does not
        {"  a\r\n   \r\n\tb\r\n\r\nC  ", {"  a", "\tb", "C  ", "", ""}},  // a tab line is not blank
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(CompactSourceLines(SplitSourceText(t.text)), t.lines);
    }
}

TEST(ConversionDriver, QueuedLinesComeFirstWithTheirQueuingIndex) {
    DriverFixture f;
    f.script.on["Q"] = [](Context& c) {
        Script::instruction(c);
        c.g.QueuedLine1 = "Q1";
        c.g.QueuedLine2 = "Q2";
    };
    f.draw("a\r\nq\r\nb");
    // Q1 and Q2 run right after Q with Q's index 1, and before B (index 2).
    const std::vector<Call> want = {{"A", 0}, {"Q", 1}, {"Q1", 1}, {"Q2", 1}, {"B", 2}};
    EXPECT_EQ(f.script.calls, want);
    // The processed-lines list takes each line handed to the classifier, queued ones included.
    EXPECT_EQ(f.c.mesa.listaprocesadas.items, (std::vector<std::string>{"A", "Q", "Q1", "Q2", "B"}));
    EXPECT_EQ(f.boxes(), (std::vector<std::string>{kWarning, kCompleted}));
    // Q's action also runs the instruction rule while the box is open, so all five lines end up
    // appended to the one box 2.
    EXPECT_EQ(f.boxText("2"), "A\r\nQ\r\nQ1\r\nQ2\r\nB");
}

TEST(ConversionDriver, LinesQueuedByTheLastLineAreConverted) {
    // No final CR LF: the last entry is a line, and its follow-on lines still run.
    DriverFixture f;
    f.script.on["Q"] = [](Context& c) {
        Script::instruction(c);
        c.g.QueuedLine1 = "Q1";
        c.g.QueuedLine2 = "Q2";
    };
    // Without a final CR LF, "q" is the last entry, and Q1 and Q2 still follow it.
    f.draw("a\r\nq");
    const std::vector<Call> want = {{"A", 0}, {"Q", 1}, {"Q1", 1}, {"Q2", 1}};
    EXPECT_EQ(f.script.calls, want);
    EXPECT_EQ(f.boxes().back(), kCompleted);
}

TEST(ConversionDriver, LineThatKeepsQueueingItselfEndsTheRun) {
    DriverFixture f;
    f.script.on["LOOP"] = [](Context& c) {
        c.g.StructureToInsert = 2;
        c.mesa.NewElementNeeded = "NO";
        c.g.QueuedLine1 = "LOOP";
    };
    f.draw("loop\r\nnext");
    ASSERT_EQ(f.boxes().size(), 2u);
    EXPECT_EQ(f.boxes()[1], "Trazalin stop the process|Unexpected error on the line  1->LOOP");
    EXPECT_EQ(f.c.g.Converting, "NO");
}

TEST(ConversionDriver, LinesPassedOverAndNormalised) {
    {
        SCOPED_TRACE("blank, tab-only and control lines are passed over; the rest is upper-cased");
        DriverFixture f;
        f.draw("  x = 1  \r\n\t\r\n\t\ty = 2\r\n \r\n");
        // The tab-only line is passed over but keeps its place: "Y = 2" has index 2, not 1.
        EXPECT_EQ(f.script.calls, (std::vector<Call>{{"X = 1", 0}, {"Y = 2", 2}}));
        // SourceLines keeps one entry per editor line, each normalised, so the blank and tab-only
        // lines become "" in place.
        EXPECT_EQ(f.c.g.SourceLines, (std::vector<std::string>{"X = 1", "", "Y = 2", "", ""}));
    }
    {
        SCOPED_TRACE("Pascal BEGIN is skipped");
        DriverFixture f(1);
        // " begin " is trimmed to BEGIN and skipped, yet "X := 1;" keeps its index 1.
        f.draw(" begin \r\nx := 1;");
        EXPECT_EQ(f.script.calls, (std::vector<Call>{{"X := 1;", 1}}));
    }
    {
        SCOPED_TRACE("Pascal BEGIN; is not skipped");
        DriverFixture f(1);
        // With a semicolon the line is no bare BEGIN, so it reaches the classifier and the
        // processed list.
        f.draw("BEGIN;\r\nx := 1;");
        EXPECT_EQ(f.script.calls, (std::vector<Call>{{"BEGIN;", 0}, {"X := 1;", 1}}));
        EXPECT_EQ(f.c.mesa.listaprocesadas.items, (std::vector<std::string>{"BEGIN;", "X := 1;"}));
    }
    {
        // The front end gives every brace that ends a block a line of its own.
        SCOPED_TRACE("Java braces: } before a line that begins with else is END , otherwise END;");
        DriverFixture f(4);
        // The END and ELSE lines only say no new element is needed, so the Java braces make no
        // boxes of their own.
        f.script.on["END "] = f.script.on["END;"] = [](Context& c) { c.mesa.NewElementNeeded = "NO"; };
        f.script.on["ELSE {"] = f.script.on["END "];
        f.draw("if (a) {\r\n  b;\r\n}\r\n  else {\r\n} \r\nif (c) {\r\n  d;\r\n} else {\r\n}");
        // The line "} else {" (index 7) is cut into "END " and "ELSE {", so the lines after it
        // count one more: the last "}" arrives as index 9 although the text has nine lines.
        const std::vector<Call> want = {{"IF (A) {", 0}, {"B;", 1}, {"END ", 2},     {"ELSE {", 3}, {"END;", 4},
                                        {"IF (C) {", 5}, {"D;", 6}, {"END ", 7},     {"ELSE {", 8}, {"END;", 9}};
        EXPECT_EQ(f.script.calls, want);
    }
}

TEST(ConversionDriver, RunStartsFromCleanState) {
    DriverFixture f;
    std::vector<std::string> seen;
    // Captures the state the second run has when its first line is classified, after the stale
    // values below were set.
    f.script.on["A"] = [&](Context& c) {
        // BranchClickX goes through int so that 0 compares as "0".
        seen = {c.mesa.ProcessBoxOpen,   c.mesa.CaseLabelState,
                c.mesa.NewElementNeeded, std::to_string(static_cast<int>(c.mesa.BranchClickX)),
                c.mesa.ElsePending,      c.g.QueuedLine1,
                c.mesa.ConditionText,    c.mesa.EnclosingKind,
                c.g.ConversionFailed};
        Script::instruction(c);
    };
    // An earlier run that ended on an instruction.
    f.draw("x");
    // The first run leaves box 2 holding "X" and marked open.
    ASSERT_EQ(f.process("2").Text.trimmed(), "X");
    f.c.mesa.CaseLabelState = "X";
    f.c.mesa.BranchClickX = 5;
    f.c.mesa.ElsePending = "S";
    f.c.g.QueuedLine1 = "stale";
    f.c.mesa.ConditionText = "C";
    f.c.mesa.EnclosingKind = "WH";
    f.c.g.ConversionFailed = "SI";
    // The second run starts from box 2, with every stale value set just above.
    f.draw("a", "2");
    // The run resets each value before the first line: "N" for the open-box, case-label and else
    // flags, "NO" for the element and failure flags, 0 for the click, and "" for the queued line,
    // condition and enclosing kind.
    EXPECT_EQ(seen, (std::vector<std::string>{"N", "N", "NO", "0", "N", "", "", "", "NO"}));
    // The first instruction of the new run opens its own box after the old one.
    EXPECT_EQ(f.process("2").Text.trimmed(), "X");
    EXPECT_EQ(f.boxText("2"), "X");
    // Because ProcessBoxOpen was reset to "N", A opens box 3 instead of being appended to the old
    // box 2.
    EXPECT_EQ(f.process("3").Text.trimmed(), "A");
}

TEST(ConversionDriver, AppendKeepsTheBoxTextInHeadAndPieces) {
    struct Case {
        size_t total;
        size_t pieces;
    } cases[] = {{200, 0}, {400, 2}, {401, 2}, {150, 0}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.total);
        DriverFixture f;
        const std::string first(100, 'A');
        const std::string second(t.total - 102, 'B');
        f.draw(first + "\r\n" + second);
        const std::string text = first + "\r\n" + second;
        ASSERT_EQ(f.boxText("2"), text);
        EXPECT_EQ(f.process("2").Text.str(),
                  text.substr(0, 200) + std::string(200 - std::min<size_t>(200, text.size()), ' '));
        std::vector<std::string> p = f.pieces("2");
        ASSERT_EQ(p.size(), t.pieces);
        for (size_t k = 1; k <= p.size(); ++k) {
            // Piece k holds text[200k, 200k + 200), padded to 200, or only blanks when the text
            // ends before 200k.
            std::string want = text.size() > 200 * k ? text.substr(200 * k, 200) : "";
            want.resize(200, ' ');
            EXPECT_EQ(p[k - 1], want) << "piece " << k;
        }
    }
}

// An end line is no text of the box; a line the language's front end reads as
// a statement is, whatever it begins with (Visual Basic's End ends the
// program, FoxPro's END TRANSACTION commits one).
TEST(ConversionDriver, EndLinesAreNotAppended) {
    struct Case {
        int language;
        std::string line;
        bool appended;
    } cases[] = {
        {3, "END IF", false}, {3, "End Select", false}, {3, "END WHILE", false}, {3, "END", true},
        {3, "END ' STOP HERE", true}, {2, "END TRANSACTION", true}, {2, "ENDX", true},
        {4, "}", false}, {4, "END", true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.line);
        DriverFixture f(t.language);
        f.draw("a\r\n" + t.line);
        EXPECT_EQ(f.boxText("2"), t.appended ? "A\r\n" + t.line : "A");
        // No end line adds an element: only the start symbol and box 2 exist.
        EXPECT_EQ(f.c.store.recordCount(F_GENER), 2);
    }
}

TEST(ConversionDriver, AppendGoesToThisRunsBoxWhateverWasBuiltSince) {
    // A line that opens a box, a WHILE under it, then an append request: the
    // text goes to the box the run opened, not to the last box read.
    DriverFixture f;
    // W inserts a WHILE with its condition and leaves ProcessBoxOpen as it was, so the run's box 2
    // is still open when MORE asks to append.
    f.script.on["W"] = [](Context& c) {
        c.g.StructureToInsert = 2;
        c.mesa.ConditionText = " X > 0";
        c.mesa.NewElementNeeded = "SI";
    };
    f.script.on["MORE"] = [](Context& c) {
        c.g.StructureToInsert = 1;
        c.mesa.NewElementNeeded = "NO";
    };
    f.draw("first\r\nw\r\nmore");
    // MORE joins FIRST in box 2, not the WHILE keyed 3 that was read last.
    EXPECT_EQ(f.boxText("2"), "FIRST\r\nMORE");
    EXPECT_EQ(f.process("2").Text.trimmed(), "FIRST\r\nMORE");
    const ConditionRecord w = f.record<ConditionRecord>(F_WHILE, f.element("3").RecordNumber);
    // The leading blank of " X > 0" is not kept in the record.
    EXPECT_EQ(w.Condition.trimmed(), "X > 0");
}

TEST(ConversionDriver, AnIfLineThenTheNextLineOnItsTrueSide) {
    DriverFixture f;
    // The IF becomes element 2; ApplyBranchClick runs at the start of each line's action.
    f.script.on["IF A"] = [](Context& c) {
        ApplyBranchClick(c);
        c.g.StructureToInsert = 4;
        c.mesa.ConditionText = " A";
        c.mesa.NewElementNeeded = "SI";
        c.mesa.ProcessBoxOpen = "N";
    };
    f.script.on["X"] = [](Context& c) {
        ApplyBranchClick(c);
        Script::instruction(c);
    };
    f.draw("if a\r\nx");
    // X is placed on the IF's true side as 211, 700 to the right of the IF, and the run ends with
    // BranchClickX back at 0.
    EXPECT_EQ(f.element("211").Kind, 2);
    EXPECT_EQ(f.element("211").X, f.element("2").X + 700);
    EXPECT_EQ(f.c.mesa.BranchClickX, 0);
}

TEST(ConversionDriver, EndsOfARun) {
    {
        SCOPED_TRACE("completed");
        DriverFixture f;
        // Hidden first, so the check below shows the completed run made it visible again.
        f.c.utiles.Image[3].Visible = false;
        f.draw("a\r\nb");
        EXPECT_EQ(f.boxes(), (std::vector<std::string>{kWarning, kCompleted}));
        EXPECT_EQ(f.host.shown[1].icon, MsgIcon::Information);
        EXPECT_EQ(f.c.g.Converting, "NO");
        EXPECT_TRUE(f.c.utiles.Timer1Enabled);
        EXPECT_TRUE(f.c.mesa.HScroll1.Visible && f.c.mesa.VScroll1.Visible);
        EXPECT_TRUE(f.c.utiles.Image[3].Visible);
        EXPECT_FALSE(f.c.mesa.lineasprocesadas.Visible);
        EXPECT_FALSE(f.c.mesa.controlfuente.Visible);
        // The canvas is at least tall enough to reach box 2.
        EXPECT_GE(f.c.mesa.Picture1.Height, f.element("2").Y);
    }
    {
        SCOPED_TRACE("failure stop");
        DriverFixture f;
        f.script.on["BAD"] = [](Context& c) {
            ShowLineError(c, "Trying to close unopened structure", MsgIcon::Exclamation);
            StopConversion(c);
        };
        // Set to "NO" so that the "SI" checked below can only come from the stop.
        f.c.g.PaletteResetPending = "NO";
        // The line is named as the editor numbers it: blank lines count.
        f.draw("a\r\n\r\n  \nbad\r\nc");
        EXPECT_EQ(f.boxes(), (std::vector<std::string>{
                                 kWarning, "Trying to close unopened structure|Error on line: 4 ........[BAD]"}));
        EXPECT_EQ(f.c.mesa.listaprocesadas.items, (std::vector<std::string>{"A", "BAD"}));
        EXPECT_TRUE(f.c.mesa.lineasprocesadas.Visible);
        EXPECT_EQ(f.c.g.Converting, "NO");
        EXPECT_EQ(f.c.g.ConversionFailed, "SI");
        EXPECT_EQ(f.c.g.PaletteResetPending, "SI");
        // After the stop, StructureToInsert is 1 and the element buffer is on box 2, which the
        // mark frames with 50 more on each side.
        EXPECT_EQ(f.c.g.StructureToInsert, 1);
        EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), "2");
        const Control& img = f.c.scene.trabajo[f.element("2").ControlIndex];
        const Control& mk = f.c.scene.MARCA;
        EXPECT_EQ(std::vector<double>({mk.Top, mk.Left, mk.Width, mk.Height}),
                  std::vector<double>({img.Top - 50, img.Left - 50, img.Width + 100, img.Height + 100}));
        EXPECT_EQ(f.c.mesa.Picture1.Left, -145000);
        EXPECT_TRUE(f.c.utiles.Timer1Enabled);
        // The next focus of the canvas empties and hides the window.
        ConvertSourceToChart(f.c);
        EXPECT_FALSE(f.c.mesa.lineasprocesadas.Visible);
        EXPECT_TRUE(f.c.mesa.listaprocesadas.items.empty());
    }
    {
        // A chart with a CASE (2) and its option (21); LABEL selects the option and asks for
        // structure 7 with no new element.
        SCOPED_TRACE("refusal of an insertion");
        DriverFixture f;
        f.chart();
        ChartBuilder& b = *f.builder;
        b.element("2", K::Case, 150350, 800);
        b.element("21", K::Option, 149650, 1500);
        f.script.on["LABEL"] = [](Context& c) {
            SelectElement(c, "21");
            c.mesa.NewElementNeeded = "NO";
            c.g.StructureToInsert = 7;
        };
        f.c.g.PaletteResetPending = "NO";
        f.draw("label\r\nx\r\ny", "2");
        EXPECT_EQ(f.boxes(), (std::vector<std::string>{kWarning, "Type the condition|Error on line: 2 ........[X]"}));
        EXPECT_EQ(f.c.g.Converting, "NO");
        EXPECT_EQ(f.c.g.ConversionFailed, "NO");
        EXPECT_EQ(f.c.g.PaletteResetPending, "SI");
        EXPECT_FALSE(f.c.mesa.lineasprocesadas.Visible);
        // Only LABEL and X reach the classifier; Y is never read.
        EXPECT_EQ(f.script.calls.size(), 2u);
    }
    {
        SCOPED_TRACE("unexpected error");
        DriverFixture f;
        // Mid with a length of -1 throws ConversionRuntimeError (as CutsPositionsAndCase checks);
        // the run catches it and names the trimmed, upper-cased line by its one-based number 3.
        f.script.on["CUT"] = [](Context& c) { conv::Mid(c.g.CurrentSourceLine, 1, -1); };
        f.draw("a\r\nb\r\n  cut  \r\nd");
        EXPECT_EQ(f.boxes(), (std::vector<std::string>{
                                 kWarning, "Trazalin stop the process|Unexpected error on the line  3->CUT"}));
        EXPECT_EQ(f.host.shown[1].icon, MsgIcon::Critical);
        EXPECT_EQ(f.c.g.Converting, "NO");
        EXPECT_EQ(f.c.g.PaletteResetPending, "SI");
        // The mark frames the start symbol, with 20 more above and below and 50 more on each side.
        EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), "1");
        const Control& img = f.c.scene.INICIO[f.element("1").ControlIndex];
        const Control& mk = f.c.scene.MARCA;
        EXPECT_EQ(std::vector<double>({mk.Top, mk.Left, mk.Width, mk.Height}),
                  std::vector<double>({img.Top - 20, img.Left - 50, img.Width + 100, img.Height + 40}));
        EXPECT_FALSE(f.c.mesa.lineasprocesadas.Visible);
        // The line before the error stays converted.
        EXPECT_EQ(f.boxText("2"), "A\r\nB");
    }
    {
        SCOPED_TRACE("refused at the start: no line is read");
        DriverFixture f;
        // The first run puts box 2 under the start symbol.
        f.draw("a");
        f.host.shown.clear();
        f.draw("b", "1");  // "2" exists: the start symbol cannot take another element
        EXPECT_EQ(f.boxes(),
                  (std::vector<std::string>{kWarning, "Trazalin|Can not insert the graphic in the selected position"}));
        // The one call is A from the first run; the second run is refused before it reads any
        // line.
        EXPECT_EQ(f.script.calls.size(), 1u);
        EXPECT_EQ(f.c.g.Converting, "NO");
    }
    {
        SCOPED_TRACE("empty text completes with no change");
        DriverFixture f;
        f.draw("");
        EXPECT_EQ(f.boxes(), (std::vector<std::string>{kWarning, kCompleted}));
        // Only the start symbol's record remains.
        EXPECT_EQ(f.c.store.recordCount(F_GENER), 1);
    }
}

TEST(ConversionDriver, ExitRunsNothingAndKeepsTheText) {
    DriverFixture f;
    ShowSourceTextWindow(f.c);
    EXPECT_TRUE(f.c.mesa.controlfuente.Visible);
    f.c.mesa.controlfuenteText = "a";
    // Converting is set to "SI" to show that closing the window resets it, while no line is
    // classified and no message is shown.
    f.c.g.Converting = "SI";
    CloseSourceWindow(f.c);
    EXPECT_FALSE(f.c.mesa.controlfuente.Visible);
    EXPECT_EQ(f.c.mesa.controlfuenteText, "a");
    EXPECT_TRUE(f.script.calls.empty());
    EXPECT_TRUE(f.host.shown.empty());
    EXPECT_EQ(f.c.g.Converting, "NO");
}

TEST(ConversionDriver, UndoAfterARunRestoresChartAndView) {
    DriverFixture f;
    f.c.mesa.Picture1.Top = -3000;
    f.c.mesa.Picture1.Left = -140000;
    f.c.mesa.HScroll1.Top = 3480;
    f.c.mesa.VScroll1.Left = 159560;
    // The view set above is the one the run saves for undo.
    f.draw("a\r\nb");
    ASSERT_EQ(f.c.store.recordCount(F_GENER), 2);
    EXPECT_EQ(f.c.g.UndoViewSaved, 9);
    // Moved after the run, so the undo below has to put the saved value back.
    f.c.mesa.Picture1.Top = 0;
    UndoLastChange(f.c);
    // Undo removes the run's box and restores all four view positions saved before it.
    EXPECT_EQ(f.c.store.recordCount(F_GENER), 1);
    EXPECT_EQ(f.c.mesa.Picture1.Top, -3000);
    EXPECT_EQ(f.c.mesa.Picture1.Left, -140000);
    EXPECT_EQ(f.c.mesa.HScroll1.Top, 3480);
    EXPECT_EQ(f.c.mesa.VScroll1.Left, 159560);
}

TEST(ConversionDriver, NoClassifierForTheLanguageAsksForNothing) {
    InsertionFixture f;
    // No classifier is installed for language 7; StructureToInsert is left at 2 to show that a
    // request not made by this run's lines is not acted on.
    f.c.g.TargetLanguage = 7;
    f.c.g.StructureToInsert = 2;
    f.select("1");
    f.c.mesa.controlfuenteText = "a\r\nb";
    StartConversion(f.c);
    EXPECT_EQ(f.c.store.recordCount(F_GENER), 1);
    // The lines are still split, normalised and listed, though no element is added.
    EXPECT_EQ(f.c.mesa.listaprocesadas.items, (std::vector<std::string>{"A", "B"}));
}

TEST(ConversionDriver, TextsBeyondSixteenBitLineNumbers) {
    DriverFixture f;
    // X lines neither open a box nor add an element, so 40000 of them only advance the index.
    f.script.on["X"] = [](Context& c) {
        c.g.StructureToInsert = 2;
        c.mesa.NewElementNeeded = "NO";
    };
    // LAST ends the run with the unexpected-error message, so its line number, 40001, is checked
    // in that message.
    f.script.on["LAST"] = [](Context& c) { conv::Mid(c.g.CurrentSourceLine, 0, 1); };
    std::string text;
    // 40000 lines put the last line beyond any 16-bit line number.
    for (int i = 0; i < 40000; ++i) text += "x\r\n";
    f.draw(text + "last");
    ASSERT_EQ(f.script.calls.size(), 40001u);
    EXPECT_EQ(f.script.calls.back(), (Call{"LAST", 40000}));
    EXPECT_EQ(f.boxes().back(), "Trazalin stop the process|Unexpected error on the line  40001->LAST");
}

TEST(ConversionText, CutsPositionsAndCase) {
    using namespace tz::conv;
    // Positions are one-based: Mid from 3 past the end of "IF" gives "", and From past the end
    // gives "".
    EXPECT_EQ(Mid("IF", 3, 1), "");
    EXPECT_EQ(Mid("FOR", 3, 2), "R");
    EXPECT_EQ(From("WHILE X", 7), "X");
    EXPECT_EQ(From("AB", 9), "");
    EXPECT_THROW(Mid("ABC", 1, -1), ConversionRuntimeError);
    EXPECT_THROW(From("ABC", 0), ConversionRuntimeError);
    EXPECT_EQ(Pos("DO WHILE", "WHIL"), 4);
    EXPECT_EQ(Pos("A:B:C", ":", 3), 4);
    EXPECT_EQ(LastPos("(A)(B)", ")"), 6);
    // Str puts a blank before a number that is not negative and a minus sign otherwise.
    EXPECT_EQ(Str(3), " 3");
    EXPECT_EQ(Str(-1), "-1");
    // One byte for one byte: the sharp s keeps its place, accented letters map.
    EXPECT_EQ(Upper("stra\xDF"
                    "e \xE9t\xE9 \xFF"),
              "STRA\xDF"
              "E \xC9T\xC9 \x9F");
    // NormaliseLine trims blanks and tabs at both ends and upper-cases the rest.
    EXPECT_EQ(NormaliseLine("  \t if x  "), "IF X");
    EXPECT_TRUE(EndsWithColon("1:"));
    EXPECT_TRUE(EndsWithColon(""));
    EXPECT_FALSE(EndsWithColon("  1:"));
    // TextAfter gives the trimmed text after the first given character, or the whole line when the
    // character is absent.
    EXPECT_EQ(TextAfter("IF (A) { X = 1;", '{'), "X = 1;");
    EXPECT_EQ(TextAfter("X = 1;", '{'), "X = 1;");
}

TEST(ConversionDriver, AnAppendAfterTheBoxWasClosedOpensANewBox) {
    // A line that closes the box and asks for nothing, then an append request:
    // the text is not lost and does not go back into the closed box.
    DriverFixture f;
    // CLOSE marks the box closed and asks for no new element.
    f.script.on["CLOSE"] = [](Context& c) {
        c.g.StructureToInsert = 4;
        c.mesa.NewElementNeeded = "NO";
        c.mesa.ProcessBoxOpen = "N";
    };
    // MORE asks to append with ProcessBoxOpen "S", yet the box the run opened was closed by CLOSE.
    f.script.on["MORE"] = [](Context& c) {
        c.g.StructureToInsert = 1;
        c.mesa.NewElementNeeded = "NO";
        c.mesa.ProcessBoxOpen = "S";
    };
    f.draw("first\r\nclose\r\nmore\r\nmore");
    EXPECT_EQ(f.boxText("2"), "FIRST");
    // The first MORE opens box 3 and the second is appended to it; box 2 keeps only FIRST.
    EXPECT_EQ(f.boxText("3"), "MORE\r\nMORE");
    EXPECT_EQ(f.process("3").Text.trimmed(), "MORE\r\nMORE");
}

// A run puts its writes on the disk at its end, however it ends: each work file
// there holds what the chart in memory holds.
TEST(ConversionDriver, EveryEndOfARunLeavesTheWorkFilesOnDiskAsInMemory) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"completed", "a\r\nif\r\nb"}, {"failure stop", "a\r\nif\r\nbad\r\nc"}, {"unexpected error", "a\r\nif\r\ncut"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DriverFixture f;
        f.script.on["IF"] = [](Context& c) {
            c.g.StructureToInsert = 4;
            c.mesa.ConditionText = "x > 1";
            c.mesa.NewElementNeeded = "SI";
            c.mesa.ProcessBoxOpen = "N";
        };
        f.script.on["BAD"] = [](Context& c) {
            ShowLineError(c, "Trying to close unopened structure", MsgIcon::Exclamation);
            StopConversion(c);
        };
        f.script.on["CUT"] = [](Context& c) { conv::Mid(c.g.CurrentSourceLine, 1, -1); };
        f.draw(k.text);
        ASSERT_GE(f.c.store.recordCount(F_LINEA), 1);
        for (const FileNo file : kWorkFileOrder) {
            std::string disk;
            ASSERT_TRUE(readWholeFile(f.c.store.path(file), disk)) << workFileName(file);
            // The bytes in memory are the record count times the file's record length.
            const long bytes = f.c.store.recordCount(file) * workFileRecordLength(file);
            const uint8_t* memory = f.c.store.peek(file, 1);
            // peek gives no pointer when the file has no records in memory, and then the file on
            // disk must be empty.
            EXPECT_EQ(disk, memory ? std::string(reinterpret_cast<const char*>(memory), static_cast<size_t>(bytes)) : "")
                << workFileName(file);
        }
    }
}
