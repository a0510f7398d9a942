// Texts that are not valid, made from valid ones: programs of the corpora and
// the code of random charts restyled as people write it, mutated (lines
// deleted, duplicated, swapped; structure words put in; the text cut in the
// middle of a word; very long lines; stray bytes). Each conversion runs in a
// child process that a watchdog alarm ends: every run ends, none by a signal
// or with a sanitizer's report (in a sanitizer build), and a run that says
// "Conversion Completed" leaves no box with a line of code that begins with a
// structure word of its language.
//
// The number of texts per language can be raised for a long run by hand:
//   TRAZALIN_MUTATIONS=20000 core_tests --gtest_filter='MutationProperty*'
// TRAZALIN_MUTATION_SEED sets the first seed, TRAZALIN_MUTATION_LANGUAGE (1..5)
// runs one language alone, TRAZALIN_MUTATION_JOBS how many children run at
// once, and TRAZALIN_MUTATION_DUMP names a folder for the texts that fail.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/ChartOracle.h"
#include "conversion/FrontEnd.h"
#include "conversion/GeneratedCode.h"
#include "conversion/LanguageFixture.h"
#include "conversion/RandomChart.h"
#include "conversion/Restyler.h"
#include "state/SourceCode.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/SourceFolder.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;
using conv::TrimBlanksAndTabs;

long fromEnvironment(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : fallback;
}

const char* languageName(int lang) {
    static const char* names[] = {"", "Pascal", "FoxPro", "Visual Basic", "Java", "PHP"};
    return names[lang];
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The valid texts of a language: its corpus programs, and the restyled code of random charts.
std::vector<std::string> validTexts(int lang, int charts) {
    static const char* folders[] = {"", "pascal", "foxpro", "vb", "java", "php"};
    std::vector<std::string> out;
    for (const char* corpus : {"corpus", "corpus2"}) {
        const fs::path folder = SourceFolderOf(__FILE__) / corpus / folders[lang];
        if (!fs::exists(folder)) ADD_FAILURE() << "no corpus at " << folder;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) out.push_back(readText(p));
    }
    const std::vector<restyle::Variation> variations = restyle::VariationsOf(lang);
    for (int seed = 1; seed <= charts; ++seed) {
        RandomChartOptions o = OptionsForLanguage(lang);
        o.maxDepth = 3;
        const std::vector<ChartRow> rows = RandomChart(static_cast<unsigned>(seed), o).make();
        ProgramFixture original(Folder::Bare);
        BuildRowsChart(original.c, rows);
        original.c.store.get(F_GENER, 1);
        const std::string plain = GeneratedBody(original.c, lang);
        out.push_back(restyle::Apply(plain, static_cast<unsigned>(seed), variations, {}, restyle::ContinuationOf(lang)).text);
    }
    return out;
}

// The words that divide or end a structure, by language, upper case.
const std::vector<std::string>& structureWords(int lang) {
    static const std::vector<std::string> words[] = {
        {},
        {"ELSE", "END", "UNTIL", "OTHERWISE"},
        {"ELSE", "CASE", "OTHERWISE", "ENDIF", "ENDDO", "ENDCASE", "ENDFOR", "ENDSCAN", "NEXT"},
        {"ELSE", "ELSEIF", "CASE", "END IF", "END SELECT", "END WHILE", "LOOP", "NEXT", "WEND"},
        {"ELSE", "CASE", "DEFAULT", "}"},
        {"ELSE", "ELSEIF", "CASE", "DEFAULT", "ENDIF", "ENDWHILE", "ENDFOR", "ENDFOREACH", "ENDSWITCH", "}"},
    };
    return words[lang];
}

// Lines put into a text as a student might misplace them.
const std::vector<std::string>& insertedLines(int lang) {
    static const std::vector<std::string> lines[] = {
        {},
        {"else", "end;", "end", "until x > 0;", "otherwise", "begin", "if a then", "while a do", "repeat", "case k of",
         "1:", "end else begin"},
        {"ELSE", "ENDIF", "ENDDO", "ENDCASE", "CASE k = 1", "OTHERWISE", "NEXT", "ENDFOR", "ENDSCAN", "IF a > 0",
         "DO WHILE .T.", "DO CASE", "FOR i = 1 TO 3", "SCAN"},
        {"Else", "ElseIf a Then", "End If", "EndIf", "Case 1", "Case Else", "End Select", "Loop", "Loop Until a",
         "Next", "Next i", "Wend", "End While", "If a Then", "Do", "Do While a", "For i = 1 To 3", "Select Case k",
         "While a", "10 Next i", "20"},
        {"else {", "} else {", "}", "{", "case 1:", "default:", "break;", "if (a > 0)", "while (a)", "do {",
         "} while (a);", "switch (k) {", "else", "for (;;) {", "case /*", "/*"},
        {"else {", "} else {", "}", "{", "case 1:", "default:", "endif;", "endwhile;", "endforeach;", "endswitch;",
         "else:", "elseif ($a):", "if ($a):", "while ($a):", "switch ($n):", "if ($a > 0)", "case /*", "/*", "?>"},
    };
    return lines[lang];
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (ch == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    out.push_back(cur);
    return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

const std::array<const char*, 8> kClasses = {"line deleted", "line duplicated", "lines swapped", "structure word",
                                              "cut mid-token", "very long line", "stray bytes", "several"};

// One mutation of class k, seeded.
std::string mutate(const std::string& text, int lang, size_t k, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<std::string> lines = splitLines(text);
    switch (k) {
        case 0:
            if (lines.size() > 1) lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
            break;
        case 1: {
            const size_t i = pick(lines.size());
            lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
            break;
        }
        case 2:
            std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
            break;
        case 3: {
            const auto& words = insertedLines(lang);
            lines.insert(lines.begin() + static_cast<long>(pick(lines.size() + 1)), words[pick(words.size())]);
            break;
        }
        case 4: {
            // The text ends inside a word, a literal or a comment.
            const std::string t = joinLines(lines);
            return t.substr(0, pick(t.size() + 1));
        }
        case 5: {
            const size_t i = pick(lines.size());
            std::string l = lines[i];
            while (l.size() < 20000) l += l.empty() ? std::string("x") : " " + l;
            lines[i] = l;
            break;
        }
        case 6: {
            std::string t = joinLines(lines);
            for (int n = 1 + static_cast<int>(pick(4)); n > 0; --n)
                t.insert(pick(t.size() + 1), 1, static_cast<char>(pick(256)));
            return t;
        }
        default: {
            std::string t = text;
            for (int n = 2 + static_cast<int>(pick(3)); n > 0; --n) t = mutate(t, lang, pick(7), rng);
            return t;
        }
    }
    return joinLines(lines);
}

// The code of a line of a box in the language, its comments left out, trimmed.
std::string codeOfBoxLine(int lang, const std::string& line, bool& inBlock, OpenComment& open) {
    switch (lang) {
        case 1: return TrimBlanksAndTabs(LineWithoutComments(line, LineLanguage::Pascal, open));
        case 2: return TrimBlanksAndTabs(LineWithoutComments(line, LineLanguage::FoxPro, open));
        case 3: return TrimBlanksAndTabs(LineWithoutComments(line, LineLanguage::VisualBasic, open));
        default: return TrimBlanksAndTabs(CodeOfLine(line, lang == 5, inBlock));
    }
}

// The first box line of code that begins with a structure word, "" when none.
std::string structureWordInABox(int lang, const std::map<std::string, ChartElement>& chart) {
    for (const auto& [key, e] : chart) {
        if (e.kind != 2) continue;
        bool inBlock = false, inText = false;
        OpenComment open = OpenComment::None;
        for (const std::string& line : splitLines(e.text)) {
            std::string code = codeOfBoxLine(lang, line, inBlock, open);
            for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // FoxPro's TEXT ... ENDTEXT holds lines of text, not code.
            if (lang == 2 && (inText || code.rfind("TEXT", 0) == 0)) {
                inText = code.rfind("ENDTEXT", 0) != 0;
                continue;
            }
            for (const std::string& w : structureWords(lang)) {
                if (code.rfind(w, 0) != 0) continue;
                // A byte beyond ASCII against the word makes a name of another
                // word, as a letter does ("CASEñ").
                const unsigned char after = code.size() > w.size() ? static_cast<unsigned char>(code[w.size()]) : 0;
                const bool whole = w == "}" || code.size() == w.size() ||
                                   !(std::isalnum(after) || after == '_' || after == '$' || after >= 0x80);
                if (whole) return key + ": " + line;
            }
        }
    }
    return std::string();
}

// How one run in a child ended.
enum Ending { Completed, StoppedAtLine, StoppedNoLine, StructureWordBox, Signal, Hang, Failed, kEndings };
const char* kEndingNames[] = {"completed", "stopped at its line", "stopped naming no line", "structure word in a box",
                              "ended by a signal", "did not end", "exited with another code (a sanitizer's report)"};
// A child that has told every ending exits with kExitBase: any other code (a
// sanitizer exits with 1) is a failure of the text it was on.
constexpr int kExitBase = 40;
// Texts a child converts one after the other.
constexpr size_t kBatch = 40;

// How a run ended, in the child: its exit code, and what a failure saw.
int endingInChild(int lang, const std::string& text, std::string& why) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, lang, text);
    if (f.host.shown.empty()) return StoppedNoLine;
    const ShownBox& last = f.host.shown.back();
    if (last.text.rfind("Conversion Completed", 0) == 0) {
        why = structureWordInABox(lang, ChartOf(f.c));
        return why.empty() ? Completed : StructureWordBox;
    }
    // A stop names its line in its text ("Error on line: 7", "the line 7") or its title ("Caution. Line 7").
    const bool named = last.text.find("line") != std::string::npos || last.title.find("Line") != std::string::npos;
    if (!named) why = last.title + "|" + last.text;
    return named ? StoppedAtLine : StoppedNoLine;
}

// Runs at most `parallel` children at a time, each conversion under an alarm
// that ends its child (a run still going then did not end); the ending of each.
// The text of run i is made where it runs, from textOf(i): the parent holds
// no texts, so a long run's forks stay quick.
std::vector<std::pair<Ending, std::string>> runInChildren(int lang, size_t count,
                                                          const std::function<std::string(size_t)>& textOf,
                                                          int parallel) {
    std::vector<std::pair<Ending, std::string>> out(count, {Signal, std::string()});
    // A child converts a batch of texts one after the other, each under its
    // own watchdog, and writes each ending as it has it ("index ending size\n"
    // and what a failure saw). A child that dies leaves the text it was on
    // with the way it died; the texts after it go to a new child.
    struct Child {
        pid_t pid;
        int fd;
        size_t from, to;
    };
    std::vector<Child> running;
    std::deque<std::pair<size_t, size_t>> work;
    for (size_t b = 0; b < count; b += kBatch) work.push_back({b, std::min(b + kBatch, count)});
    auto collect = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        for (size_t k = 0; k < running.size(); ++k) {
            if (running[k].pid != pid) continue;
            const Child child = running[k];
            running.erase(running.begin() + static_cast<long>(k));
            std::string got;
            char buf[4096];
            for (ssize_t n; (n = read(child.fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
            close(child.fd);
            size_t next = child.from;  // the first text with no ending told
            std::istringstream in(got);
            for (size_t index = 0, size = 0; in >> index;) {
                int e = 0;
                in >> e >> size;
                in.get();
                std::string why(size, '\0');
                in.read(why.data(), static_cast<std::streamsize>(size));
                if (index < count && e >= 0 && e < kEndings) out[index] = {static_cast<Ending>(e), why};
                next = index + 1;
            }
            if (next >= child.to) return;
            Ending e = Failed;  // a sanitizer's report, or another exit
            if (WIFSIGNALED(status)) e = WTERMSIG(status) == SIGALRM ? Hang : Signal;
            out[next] = {e, std::string()};
            if (next + 1 < child.to) work.push_front({next + 1, child.to});
            return;
        }
    };
    while (!work.empty() || !running.empty()) {
        if (work.empty() || static_cast<int>(running.size()) >= parallel) {
            collect();
            continue;
        }
        const auto [from, to] = work.front();
        work.pop_front();
        int fds[2];
        if (pipe(fds) != 0) continue;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (size_t i = from; i < to; ++i) {
                alarm(60);  // the watchdog
                std::string why;
                const int e = endingInChild(lang, textOf(i), why);
                why = why.substr(0, 400);
                const std::string record = std::to_string(i) + " " + std::to_string(e) + " " +
                                           std::to_string(why.size()) + "\n" + why;
                (void)!write(fds[1], record.data(), record.size());
            }
            close(fds[1]);
            _exit(kExitBase);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            continue;
        }
        running.push_back({pid, fds[0], from, to});
    }
    return out;
}

TEST(MutationProperty, EveryMutatedTextEndsAndNoStructureWordBecomesBoxText) {
    const long perLanguage = fromEnvironment("TRAZALIN_MUTATIONS", 300);
    const long firstSeed = fromEnvironment("TRAZALIN_MUTATION_SEED", 1);
    const int parallel = static_cast<int>(fromEnvironment("TRAZALIN_MUTATION_JOBS", 4));
    const char* dump = std::getenv("TRAZALIN_MUTATION_DUMP");  // a folder for the texts that fail
    std::map<int, std::map<size_t, std::array<long, kEndings>>> table;  // language -> class -> endings
    const int only = static_cast<int>(fromEnvironment("TRAZALIN_MUTATION_LANGUAGE", 0));  // 1..5: that one alone
    for (int lang = 1; lang <= 5; ++lang) {
        if (only && lang != only) continue;
        const std::vector<std::string> valid = validTexts(lang, 20);
        // Text n: mutation class n % classes of a valid text, both picked by its seed.
        const auto textOf = [&](size_t n) {
            std::mt19937 rng(static_cast<unsigned>(firstSeed + static_cast<long>(n)) * 7919u + static_cast<unsigned>(lang));
            const size_t k = n % kClasses.size();
            const std::string& source = valid[std::uniform_int_distribution<size_t>(0, valid.size() - 1)(rng)];
            return mutate(source, lang, k, rng);
        };
        const auto endings = runInChildren(lang, static_cast<size_t>(perLanguage), textOf, parallel);
        int shown = 0;
        for (size_t n = 0; n < endings.size(); ++n) {
            const auto& [e, detail] = endings[n];
            const size_t k = n % kClasses.size();
            table[lang][k][e] += 1;
            if (e != StructureWordBox && e != Signal && e != Hang && e != Failed) continue;
            if (dump)
                std::ofstream(fs::path(dump) / (std::to_string(lang) + "-" + std::to_string(firstSeed + static_cast<long>(n)) + ".txt"),
                              std::ios::binary)
                    << textOf(n);
            if (shown++ < 3)
                ADD_FAILURE() << languageName(lang) << ", " << kClasses[k] << ", seed " << firstSeed + static_cast<long>(n)
                              << ": " << kEndingNames[e] << " " << detail << "\n---\n"
                              << textOf(n).substr(0, 1500) << "\n---";
        }
    }
    // The table: per language and class, how the runs ended.
    std::ostringstream out;
    for (const auto& [lang, byClass] : table) {
        out << languageName(lang) << ":\n";
        std::array<long, kEndings> total{};
        for (const auto& [k, counts] : byClass) {
            out << "  " << kClasses[k] << ":";
            for (int e = 0; e < kEndings; ++e) {
                total[e] += counts[e];
                if (counts[e]) out << " " << kEndingNames[e] << " " << counts[e] << ";";
            }
            out << "\n";
        }
        for (int e : {StructureWordBox, Signal, Hang, Failed}) EXPECT_EQ(total[e], 0) << languageName(lang) << ": " << kEndingNames[e];
    }
    std::cout << out.str();
}

}  // namespace
}  // namespace tz::test
