// Random programs through the conversion: built from each language's keyword
// fragments (well nested or not), blank and very long lines and odd bytes,
// from a fixed seed. Every run must end, and leave work files that agree with
// each other and that the project reader takes back.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "conversion/Driver.h"
#include "conversion/LanguageFixture.h"
#include "store/Project.h"
#include "store/ProjectText.h"
#include "store/Queries.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::DrawFromStartSymbol;
using tz::test::ProgramFixture;

namespace {

// Aborts the whole test program, naming the text, when one run takes too long:
// a hang must show up as a failure, not as a stuck test.
class Watchdog {
public:
    // The thread starts in the initializer list and runs watch() at once, so thread_ must stay the
    // last declared member: members are built in declaration order, and the mutex, the condition
    // variable and the flags have to exist before the thread touches them.
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    // Sets quit_ under the lock and then wakes the watcher, so a watcher that is waiting, armed or
    // not, sees quit_ and leaves its loop before join() returns.
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    // Arms the watchdog for one run and sets a fresh deadline limit_ from now. The notify wakes a
    // watcher that is idle or still waiting on an earlier deadline, so it starts waiting on this
    // one.
    void start(const std::string& what) {
        std::lock_guard<std::mutex> l(m_);
        what_ = what;
        deadline_ = std::chrono::steady_clock::now() + limit_;
        armed_ = true;
        cv_.notify_all();
    }
    // Disarms without notifying. A watcher waiting on the old deadline wakes when it passes, finds
    // armed_ false and goes back to an untimed wait.
    void stop() {
        std::lock_guard<std::mutex> l(m_);
        armed_ = false;
    }

private:
    // Runs on the watchdog thread and holds the mutex except while waiting. With the watchdog
    // unarmed it waits untimed. With it armed it waits until the deadline and aborts only if
    // nothing changed in between.
    void watch() {
        std::unique_lock<std::mutex> l(m_);
        while (!quit_) {
            if (!armed_) {
                cv_.wait(l);
                continue;
            }
            // The deadline is copied before waiting, so a start() made during the wait shows up as
            // deadline_ differing from the copy, and that run gets its own full limit instead of
            // the old deadline.
            const auto deadline = deadline_;
            // A timeout after stop(), or after start() set a new deadline, does not abort; the
            // loop waits again. A spurious wakeup before the deadline also just loops back and
            // waits on the same deadline.
            if (cv_.wait_until(l, deadline) == std::cv_status::timeout && armed_ && deadline_ == deadline) {
                std::fprintf(stderr, "conversion did not end: %s\n", what_.c_str());
                std::abort();
            }
        }
    }
    std::chrono::seconds limit_;
    std::mutex m_;
    std::condition_variable cv_;
    bool armed_ = false, quit_ = false;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

// The keyword fragments of each language, as a programmer would type them
// (and some as nobody would).
const std::vector<std::string>& fragments(int language) {
    // Built once on first call and returned by reference, so callers may keep the reference across
    // calls.
    static const std::vector<std::string> pascal = {
        "if a > 1 then",  "begin",          "end;",          "end",          "else",
        "end else",       "while x < 3 do", "repeat",        "until x = 0;", "for i := 1 to 10 do",
        "case x of",      "1: a := 1;",     "2: begin",      "otherwise",    "x := x + 1;",
        "label1:",        "writeln('hi');", "if a then b := 1 else c := 2;", "begin;",
        "for i := 1 to 3 do x := x + i;",   "while a do b := 1;", "else begin", "until",
    };
    static const std::vector<std::string> foxpro = {
        "if x > 1",  "else",      "endif",   "do while x > 0", "enddo",     "for i = 1 to 10", "endfor",
        "next",      "do case",   "case x = 1", "otherwise",   "endcase",   "x = x + 1",       "? x",
        "scan",      "endscan",   "end if",  "loop",           "exit",      "label:",          "case",
        "do while",  "if",        "for",     "wend",
    };
    static const std::vector<std::string> vb = {
        "if x > 1 then",  "else",          "elseif x then", "end if",   "while x",    "wend",
        "do while x",     "do",            "loop until x",  "loop",     "for i = 1 to 10", "next i",
        "next",           "select case x", "case 1",        "case else", "end select", "lbl:",
        "x = 1",          "if a then b = 1", "if a then b = 1 else c = 2", "do until x", "loop while x",
        "enddo",          "case",          "if",            "end",
    };
    static const std::vector<std::string> braces = {
        "if (x > 1)",     "if (x > 1) {",    "} else {",       "else",         "{",
        "}",              "while (x < 3)",   "while (x < 3) {", "do {",        "} while (x > 0);",
        "for (i = 0; i < 3; i++)", "for (i = 0; i < 3; i++) {", "switch (x) {", "case 1:",  "default:",
        "break;",         "x++;",            "label:",         "$x = 1;",      "foreach ($a as $b) {",
        "if (a) b = 1; else c = 2;", "else {", "} else if (y) {", "do",         "while",
        "case 'a': x = 1; break;", "}}",     "{ x = 1; }",
    };
    // Every language number other than 1, 2 and 3 gets the brace fragments, so languages 4 and 5
    // share one list.
    switch (language) {
        case 1: return pascal;
        case 2: return foxpro;
        case 3: return vb;
        default: return braces;
    }
}

// One random program of the language, lines joined by CR LF.
std::string randomProgram(std::mt19937& rng, int language) {
    const std::vector<std::string>& frag = fragments(language);
    // Draws uniformly from 0 to n-1, so n must be at least 1. Every draw advances the shared
    // generator, so the same seed gives the same program only if the draws stay in the same order.
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    // The last entry is built with an explicit length so the embedded NUL stays inside the string
    // instead of ending it.
    const std::vector<std::string> odd = {"\xAB", "\xBB", "\t", "\tx = 1\t", "x\ry", "\r", "\n", "a\nb",
                                          "\xAB\xBB", "\x01\x02", "\xFF\xFE", ":", ";", "END",
                                          std::string("a\0b", 3)};
    std::string text;
    // Between 1 and 40 lines.
    const size_t lines = 1 + pick(40);
    for (size_t i = 0; i < lines; ++i) {
        std::string line;
        // Only results 0 to 5 have their own case, so the other six of twelve give a bare
        // fragment: about half of all lines.
        switch (pick(12)) {
            case 0: line = ""; break;
            case 1: line = "   "; break;
            case 2: line = odd[pick(odd.size())]; break;
            case 3: {  // a long line: over 200 or over 1000 characters
                // A target length of 201 to 300 or of 1001 to 1300, each half the time. The loop
                // below may pass it by up to the length of the last fragment added.
                const size_t len = pick(2) ? 201 + pick(100) : 1001 + pick(300);
                line = frag[pick(frag.size())];
                while (line.size() < len) line += pick(3) ? " " + frag[pick(frag.size())] : std::string(1, 'a' + pick(26));
                break;
            }
            case 4: line = frag[pick(frag.size())] + odd[pick(odd.size())]; break;
            case 5: line = std::string(pick(8), ' ') + frag[pick(frag.size())]; break;
            default: line = frag[pick(frag.size())]; break;
        }
        text += line;
        // Every line but the last gets a separator, and the last one gets one half the time. The
        // separator is CR LF unless pick(20) returns 0, then a lone CR or a lone LF, evenly.
        if (i + 1 < lines || pick(2)) text += pick(20) ? "\r\n" : (pick(2) ? "\r" : "\n");
    }
    return text;
}

// A program of well-nested structures of the language, now and then with a
// stray fragment, a blank or an odd line among them.
struct Nested {
    // A reference to the caller's generator, so the draws here continue the test's single
    // sequence.
    std::mt19937& rng;
    int language;
    std::vector<std::string> out;

    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    // Indents each line by 0, 2 or 4 spaces at random, whatever its depth.
    void put(const std::string& l) { out.push_back(std::string(pick(3) * 2, ' ') + l); }
    void statement() {
        // Indexed directly by the language number. Entry 0 is not reached, since the test only
        // passes languages 1 to 5.
        static const char* const forms[] = {"", "x = x + 1", "x := x + 1;", "x = x + 1", "x++;", "$x++;"};
        put(forms[language]);
    }
    void body(int depth) {
        // One to three items per body.
        const size_t n = 1 + pick(3);
        for (size_t i = 0; i < n; ++i) {
            // A stray fragment (1 in 25) or, failing that, a blank or tab-only line (1 in 20) is
            // put before the item, not in place of it, so each body still gets n items.
            if (pick(25) == 0) put(fragments(language)[pick(fragments(language).size())]);
            else if (pick(20) == 0) put(pick(2) ? "" : "\t");
            // Nesting happens only below depth 4, so recursion stops at four levels of structures.
            if (depth < 4 && pick(3) == 0) structure(depth + 1);
            else statement();
        }
    }
    void structure(int depth) {
        // Draws from five choices for every language. Where a language lists fewer, the default
        // takes the rest: for FoxPro both 3 and 4 give a do case, twice as often as each other
        // form.
        const size_t k = pick(5);
        switch (language) {
            case 1:
                switch (k) {
                    case 0: put("if a > 1 then"); put("begin"); body(depth); put(pick(2) ? "end;" : "end");
                            if (pick(2)) { put("else"); put("begin"); body(depth); put("end;"); } break;
                    case 1: put("while x < 3 do"); put("begin"); body(depth); put("end;"); break;
                    case 2: put("repeat"); body(depth); put("until x = 0;"); break;
                    case 3: put("for i := 1 to 3 do"); put("begin"); body(depth); put("end;"); break;
                    default: put("case x of"); put("1: a := 1;"); put("2: b := 2;"); put("end;"); break;
                }
                break;
            case 2:
                switch (k) {
                    case 0: put("if x > 1"); body(depth); if (pick(2)) { put("else"); body(depth); } put("endif"); break;
                    case 1: put("do while x > 0"); body(depth); put("enddo"); break;
                    case 2: put("for i = 1 to 10"); body(depth); put(pick(2) ? "endfor" : "next"); break;
                    default: put("do case");
                             // The count goes down, so the labels do too. A draw of 2 gives three
                             // options labelled x = 3, x = 2 and x = 1.
                             for (size_t o = 1 + pick(3); o > 0; --o) { put("case x = " + std::to_string(o)); body(depth); }
                             if (pick(2)) { put("otherwise"); body(depth); }
                             put("endcase"); break;
                }
                break;
            case 3:
                switch (k) {
                    case 0: put("if x > 1 then"); body(depth); if (pick(2)) { put("else"); body(depth); } put("end if"); break;
                    case 1: put("while x"); body(depth); put("wend"); break;
                    case 2: if (pick(2)) { put("do while x"); body(depth); put("loop"); }
                            else { put("do"); body(depth); put("loop until x"); } break;
                    case 3: put("for i = 1 to 10"); body(depth); put(pick(2) ? "next i" : "next"); break;
                    default: put("select case x");
                             for (size_t o = 1 + pick(3); o > 0; --o) { put("case " + std::to_string(o)); body(depth); }
                             if (pick(2)) { put("case else"); body(depth); }
                             put("end select"); break;
                }
                break;
            // Languages 4 and 5 share the brace forms, as in fragments().
            default:
                switch (k) {
                    case 0: put("if (x > 1)"); put("{"); body(depth); put("}");
                            if (pick(2)) { put("else"); put("{"); body(depth); put("}"); } break;
                    case 1: put("while (x < 3) {"); body(depth); put("}"); break;
                    case 2: put("do {"); body(depth); put("} while (x > 0);"); break;
                    case 3: put("for (i = 0; i < 3; i++)"); put("{"); body(depth); put("}"); break;
                    default: put("switch (x) {");
                             for (size_t o = 1 + pick(3); o > 0; --o) { put("case " + std::to_string(o) + ":"); body(depth); put("break;"); }
                             if (pick(2)) { put("default:"); body(depth); }
                             put("}"); break;
                }
                break;
        }
    }
    // One to four top-level bodies at depth 0. Every line, the last too, ends in CR LF.
    std::string program() {
        for (size_t t = 1 + pick(4); t > 0; --t) body(0);
        std::string text;
        for (const std::string& l : out) text += l + "\r\n";
        return text;
    }
};

// What is wrong with the work files, empty when nothing.
std::string inconsistency(Context& c) {
    WorkFiles& s = c.store;
    std::set<std::string> keys;
    std::set<int> lines;
    // Gathers the LineIndex of every connector record, so the checks below can ask whether a line
    // an element names exists.
    for (long n = 1; n <= s.recordCount(F_LINEA); ++n) {
        ConnectorRecord r;
        r.fromBytes(s.peek(F_LINEA, n));
        lines.insert(static_cast<int>(r.LineIndex));
    }
    std::string problems;
    // Each element must have a unique trimmed key, a kind that kindFile maps to a file, and a
    // record number within that file's count. A failure on kind or record number skips the rest of
    // that element's checks.
    for (long n = 1; n <= s.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(s.peek(F_GENER, n));
        const std::string key = e.Key.trimmed();
        if (!keys.insert(key).second) problems += "key " + key + " twice; ";
        const int f = kindFile(e.Kind);
        if (f == 0) {
            problems += "key " + key + " of kind " + std::to_string(e.Kind) + "; ";
            continue;
        }
        const FileNo kf = static_cast<FileNo>(f);
        if (e.RecordNumber < 1 || e.RecordNumber > s.recordCount(kf)) {
            problems += "key " + key + " names record " + std::to_string(e.RecordNumber) + "; ";
            continue;
        }
        // Reads the element's kind record, checks that its own key matches, and keeps the line
        // numbers it names. A zero line number counts as unset and is not checked.
        const uint8_t* b = s.peek(kf, e.RecordNumber);
        std::string kindKey;
        std::vector<float> named;
        switch (e.Kind) {
            case 2: { ProcessRecord r; r.fromBytes(b); kindKey = r.Key.trimmed(); named = {r.InLine, r.OutLine}; break; }
            case 3: case 4: case 9: {
                ConditionRecord r; r.fromBytes(b); kindKey = r.Key.trimmed();
                named = {r.InLine, r.TrueLine, r.FalseLine, r.JoinLine};
                break;
            }
            case 5: {
                RepeatRecord r; r.fromBytes(b); kindKey = r.Key.trimmed();
                named = {r.InLine, r.BodyLine, r.ExitLine, r.CloseLine};
                break;
            }
            case 6: { TerminalRecord r; r.fromBytes(b); kindKey = r.Key.trimmed(); named = {r.InLine, r.OutLine}; break; }
            case 7: {
                CaseRecord r; r.fromBytes(b); kindKey = r.Key.trimmed();
                named = {r.InLine, r.OutLine, r.ExitLine};
                break;
            }
            case 8: {
                CaseOptionRecord r; r.fromBytes(b); kindKey = r.Key.trimmed();
                named = {r.InLine, r.OutLine, r.CloseLine};
                break;
            }
            default: break;
        }
        if (kindKey != key) problems += "key " + key + " has kind record of " + kindKey + "; ";
        for (float l : named)
            if (l != 0 && !lines.count(static_cast<int>(l)))
                problems += "key " + key + " names line " + std::to_string(static_cast<int>(l)) + " with no connector; ";
    }
    // The project text must parse back, and each section must hold as many records as the work
    // file it stands for.
    const std::string text = BuildProjectText(c);
    ParsedProject parsed;
    if (!ParseProjectText(text, parsed)) {
        problems += "project text does not read back; ";
    } else {
        for (size_t i = 0; i < kProjectSections.size(); ++i)
            if (parsed.recordCount(i) != s.recordCount(kProjectSections[i].file))
                problems += std::string(workFileName(kProjectSections[i].file)) + " reads back with other records; ";
    }
    return problems;
}

// Turns CR, LF, control bytes and bytes of 127 and up into escapes, so a failing text fits on one
// line of output. Reading the bytes as unsigned char keeps bytes of 128 and up from comparing as
// negative.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch == '\r') out += "\\r";
        else if (ch == '\n') out += "\\n";
        else if (ch < 32 || ch >= 127) { char b[8]; std::snprintf(b, sizeof b, "\\x%02X", ch); out += b; }
        else out += static_cast<char>(ch);
    }
    return out;
}

// Converts the text from the start symbol of a fresh empty diagram; the
// problems found, empty when none.
struct Tally {
    // completed and stopped count runs by their last box. A run with no box adds to neither.
    // elements adds up the element records each run left.
    int completed = 0, stopped = 0;
    long elements = 0;
};

// Uses a fresh fixture for every text, so no run sees work files from an earlier one.
std::string convertFresh(int language, const std::string& text, Tally& tally) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, language, text);
    std::string problems;
    // After the run returns, neither run flag may still be set.
    if (f.c.g.Converting != "NO" || f.c.g.ConversionRunning) problems += "run still marked as running; ";
    const test::ShownBox* last = f.host.last();
    if (!last) problems += "no box at all; ";
    else if (last->text == "Conversion Completed") ++tally.completed;
    else ++tally.stopped;
    tally.elements += f.c.store.recordCount(F_GENER);
    // Problems with the run itself come first, then those found in the work files.
    return problems + inconsistency(f.c);
}

}  // namespace

// Each language gets 300 programs from one generator, under a single watchdog that aborts the
// whole test program if any conversion takes over 30 seconds.
TEST(ConversionRobustness, RandomProgramsEndAndLeaveConsistentFiles) {
    constexpr int kProgramsPerLanguage = 300;
    Watchdog watchdog(std::chrono::seconds(30));
    // One fixed seed for all languages, so each language's programs also depend on how many draws
    // the languages before it made.
    std::mt19937 rng(20261212u);
    for (int language = 1; language <= 5; ++language) {
        int failures = 0;
        Tally tally;
        // A language stops after five failed programs, which keeps the output short.
        for (int i = 0; i < kProgramsPerLanguage && failures < 5; ++i) {
            // Odd-numbered programs are random fragment lines and even-numbered ones are nested
            // structures. Each Nested starts with no lines.
            const std::string text = i % 2 ? randomProgram(rng, language) : Nested{rng, language, {}}.program();
            // Armed just before the conversion with the printable text, so an abort names the
            // program that hung.
            watchdog.start("language " + std::to_string(language) + ": " + printable(text));
            const std::string problems = convertFresh(language, text, tally);
            watchdog.stop();
            if (!problems.empty()) {
                ++failures;
                ADD_FAILURE() << "language " << language << ", program " << i << ": " << problems << "\n  text: \""
                              << printable(text) << "\"";
            }
        }
        // The programs must reach deep enough to matter: most complete, and
        // they build charts of some size.
        std::printf("language %d: %d completed, %d stopped, %ld elements\n", language, tally.completed,
                    tally.stopped, tally.elements);
        // With 300 programs, more than 30 must complete. Below, Pascal must build more than 600
        // elements in all and the other languages more than 900.
        EXPECT_GT(tally.completed, kProgramsPerLanguage / 10) << language;
        // Pascal text stops at the first stray begin, end or until its parser cannot place.
        EXPECT_GT(tally.elements, (language == 1 ? 2L : 3L) * kProgramsPerLanguage) << language;
    }
}
