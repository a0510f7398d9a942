#pragma once
// Random charts for the conversion's property tests: a seeded tree of boxes
// and structures, every structure closed and holding something, written as
// the rows the chart builder takes (key, kind, text).
#include <random>
#include <string>
#include <vector>

namespace tz::test {

struct ChartRow {
    std::string key;
    int kind;  // 2 box, 3 IF, 4 WHILE, 5 REPEAT, 7 CASE, 8 option, 9 FOR
    std::string text;
};

struct RandomChartOptions {
    int maxDepth = 4;
    int maxRun = 4;  // elements in a sequence
    // Names that hold a keyword of one of the languages ("repeatCount",
    // "endValue") and strings that do ("then", "end if"), quoted as the
    // language quotes them.
    bool keywordNames = true;
    char quote = '"';
    // FOR heads that count down ("i = 9 downto 1"), as Pascal writes them.
    bool downto = false;
    // What every variable's name begins with ("$" in PHP).
    std::string sigil;
    // A statement that ends the program ("End" in Visual Basic), put now and
    // then among the others; none when empty.
    std::string programEnd;
};

class RandomChart {
public:
    RandomChart(unsigned seed, RandomChartOptions o) : rng_(seed), o_(o) {}

    std::vector<ChartRow> make() {
        rows_.clear();
        sequence("", 0, '2');
        return rows_;
    }

private:
    std::mt19937 rng_;
    RandomChartOptions o_;
    std::vector<ChartRow> rows_;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }

    std::string name() {
        static const char* plain[] = {"a", "b", "k", "n", "total", "count", "x1", "sum"};
        static const char* keyworded[] = {"repeatCount", "endValue", "ifCount", "doneFlag", "caseNo",
                                          "forEach",     "untilX",   "nextI",   "loopMax",  "whileOn",
                                          "selected",    "thenable", "elsePart", "beginAt", "wendy"};
        if (o_.keywordNames && chance(30)) return o_.sigil + keyworded[pick(sizeof keyworded / sizeof *keyworded)];
        return o_.sigil + plain[pick(sizeof plain / sizeof *plain)];
    }
    std::string value() { return chance(70) ? std::to_string(pick(20)) : name(); }
    std::string condition() {
        static const char* ops[] = {"<", ">", "<=", ">=", "<>"};
        return name() + " " + ops[pick(5)] + " " + value();
    }
    std::string statement() {
        if (!o_.programEnd.empty() && chance(5)) return o_.programEnd;
        if (o_.keywordNames && chance(10)) {
            static const char* words[] = {"then", "end if", "begin", "until done", "do while", "case else", "endif", "loop"};
            const std::string q(1, o_.quote);
            return o_.sigil + "msg = " + q + words[pick(8)] + q;
        }
        const std::string n = name();
        switch (pick(3)) {
            case 0: return n + " = " + value();
            case 1: return n + " = " + n + " + " + std::to_string(1 + pick(5));
            default: return n + " = " + value() + " * " + value();
        }
    }
    std::string box() {
        std::string t = statement();
        for (int more = pick(3) == 0 ? 1 + pick(2) : 0; more > 0; --more) t += "\r\n" + statement();
        return t;
    }

    // A run of elements under `prefix`, the first numbered `first`.
    void sequence(const std::string& prefix, int depth, char first) {
        const int n = 1 + pick(o_.maxRun);
        char digit = first;
        bool lastBox = false;
        for (int i = 0; i < n && digit <= '9'; ++i, ++digit) {
            const std::string key = prefix + digit;
            // Two boxes in a row would be one box.
            int kind = depth >= o_.maxDepth || chance(35) ? 2 : 0;
            if (kind == 2 && lastBox) kind = 0;
            if (kind == 0) {
                if (depth >= o_.maxDepth) {
                    if (lastBox) break;
                    kind = 2;
                } else {
                    static const int kinds[] = {3, 4, 5, 7, 9};
                    kind = kinds[pick(5)];
                }
            }
            lastBox = kind == 2;
            element(key, kind, depth);
        }
    }

    void element(const std::string& key, int kind, int depth) {
        switch (kind) {
            case 2: rows_.push_back({key, 2, box()}); break;
            case 3:
                rows_.push_back({key, 3, condition()});
                sequence(key + "1", depth + 1, '1');
                // An else side that is one IF, as an else-if chain writes it.
                if (depth + 1 < o_.maxDepth && chance(40)) element(key + "21", 3, depth + 1);
                else if (chance(60)) sequence(key + "2", depth + 1, '1');
                break;
            case 4:
            case 5:
                rows_.push_back({key, kind, condition()});
                sequence(key, depth + 1, '1');
                break;
            case 9: {
                const std::string v = o_.sigil + (chance(50) ? "i" : "j");
                const std::string low = std::to_string(pick(3)), high = std::to_string(3 + pick(9));
                rows_.push_back({key, 9, o_.downto && chance(40) ? v + " = " + high + " downto " + low
                                                                 : v + " = " + low + " to " + high});
                sequence(key, depth + 1, '1');
                break;
            }
            case 7: {
                // The generator may write the selector as "( s )": it keeps to the
                // 15 characters of its record even so.
                std::string selector = name();
                while (selector.size() > 11) selector = name();
                rows_.push_back({key, 7, selector});
                const int options = 2 + pick(2);  // a CASE has two options at least
                for (int o = 1; o <= options; ++o) {
                    const std::string ok = key + static_cast<char>('0' + o);
                    rows_.push_back({ok, 8, std::to_string(o)});
                    sequence(ok, depth + 1, '1');
                }
                break;
            }
            default: break;
        }
    }
};

}  // namespace tz::test
