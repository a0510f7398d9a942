// Fuzz target for the keys of a chart's elements: a chart the program drew
// (converted, every structure closed; or pressed, its structures open) has its
// records changed as a hand or a damaged disk might: keys renamed (in every
// record that carries them, or in the element's record only), element records
// removed, duplicated or put in another order, kind records put in another
// order. A file the reader accepts must open, take presses anywhere (a new
// element under every element, three times over), leave an undo copy that
// opens after each press, and then save a text that opens again and saves the
// same bytes. The sanitizers watch.
//
// Each input is read as operations of four bytes: what to do, and three
// arguments. Its bytes, from the first, pick the structure each press inserts;
// the last one picks the chart.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "conversion/Driver.h"
#include "platform/RecordFile.h"
#include "state/Context.h"
#include "shell/StartUp.h"
#include "insertion/Insertion.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/Queries.h"

namespace {

class QuietHost : public tz::Host {
public:
    tz::MsgResult messageBox(const std::string&, const std::string&, tz::MsgButtons buttons, tz::MsgIcon) override {
        return buttons == tz::MsgButtons::YesNo || buttons == tz::MsgButtons::YesNoCancel ? tz::MsgResult::Yes
                                                                                            : tz::MsgResult::OK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string& d) override {
        return d;
    }
};

const std::string& workFolder() {
    static const std::string* folder = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                         : std::filesystem::temp_directory_path();
        std::filesystem::path p = base / ("tz-key-tree-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        auto* f = new std::string(p.string() + "/");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::path(workFolder()), ec);
        });
        return f;
    }();
    return *folder;
}

void startIn(tz::Context& c) {
    c.g.WorkFolder = workFolder();
    c.store.folder = workFolder();
    tz::CreateEmptyDiagram(c);
}

// The chart: a program with every structure, a CASE inside a CASE option.
const char kSource[] =
    "while run do\r\nbegin\r\n  if a > 10 then\r\n  begin\r\n    b := 1;\r\n  end\r\n  else\r\n  begin\r\n"
    "    b := 2;\r\n  end;\r\n  for i := 1 to 3 do\r\n  begin\r\n    s := s + i;\r\n  end;\r\n"
    "  repeat\r\n    a := a - 1;\r\n  until a < 0;\r\n  case k of\r\n  1:\r\n  begin\r\n"
    "    case j of\r\n    1:\r\n    begin\r\n      d := 1;\r\n    end;\r\n    2:\r\n    begin\r\n      d := 2;\r\n"
    "    end;\r\n    end;\r\n  end;\r\n  2:\r\n  begin\r\n    c := 2;\r\n  end;\r\n  end;\r\nend;\r\n";

// Rounds of presses: under every element of the chart, then under every
// element again, the new ones among them. Each press takes its structure, and
// its side of an IF, from `picks`. When told, after each press the undo copy
// it left must open.
void pressEverywhere(tz::Context& c, const uint8_t* picks, size_t count, int rounds, long* presses, long* undone) {
    static const int kStructures[] = {1, 2, 3, 4, 5, 7, 9};
    const std::string undoCopy = workFolder() + "desarch";
    size_t pick = 0;
    for (int round = 0; round < rounds && !c.g.ProgramEndRequested; ++round) {
        std::vector<std::string> keys;
        for (long n = 1; n <= c.store.recordCount(tz::F_GENER); ++n) {
            tz::ElementRecord e;
            e.fromBytes(c.store.peek(tz::F_GENER, n));
            keys.push_back(e.Key.trimmed());
        }
        for (const std::string& key : keys) {
            if (c.g.ProgramEndRequested) break;
            c.mesa.SearchKey = key;
            tz::FindElementByKey(c);
            if (c.mesa.Found != 1) continue;
            const tz::ElementRecord e = c.store.ElementBuffer;
            if (e.Kind == 6 && e.ControlIndex > 1) continue;  // nothing goes under the end symbol
            c.store.get(static_cast<tz::FileNo>(tz::kindFile(e.Kind)), e.RecordNumber);
            c.mesa.SearchKey = key;
            tz::FindElementByKey(c);
            const uint8_t choice = picks[pick++ % count];
            c.g.StructureToInsert = kStructures[choice % 7];
            tz::InsertChosenStructure(c, e.X + (choice & 0x80 ? 400 : -400), e.Y + 100);
            if (presses) ++*presses;
            std::string undo;
            if (undone && c.store.undoSnapshotUsable && tz::readWholeFile(undoCopy, undo)) {
                tz::ParsedProject before;
                if (!tz::ParseProjectText(undo, before)) std::abort();
                ++*undone;
            }
        }
    }
}

// Two charts: the program above, converted (every structure closed), and one
// drawn by presses with its structures left open, so that later presses go
// inside them.
const tz::ParsedProject& base(int which) {
    static const tz::ParsedProject* b[2] = {nullptr, nullptr};
    if (!b[which]) {
        QuietHost host;
        tz::Context c{host, tz::ProgramAnswers()};
        startIn(c);
        c.mesa.SearchKey = "1";
        tz::FindElementByKey(c);
        if (which == 0) {
            c.g.TargetLanguage = 1;
            c.mesa.controlfuenteText = kSource;
            tz::StartConversion(c);
        } else {
            static const uint8_t kPicks[] = {3, 0x83, 2, 5, 1, 6, 4, 0x82, 3, 1, 5, 2};
            pressEverywhere(c, kPicks, sizeof kPicks, 3, nullptr, nullptr);
        }
        auto* out = new tz::ParsedProject;
        if (!tz::ParseProjectText(tz::BuildProjectText(c.store), *out)) std::abort();
        b[which] = out;
    }
    return *b[which];
}

std::string textOf(const tz::ParsedProject& p) {
    std::string out;
    for (size_t s = 0; s < tz::kProjectSections.size(); ++s) {
        const int len = tz::workFileRecordLength(tz::kProjectSections[s].file);
        const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
        for (long i = 0; i < p.recordCount(s); ++i) tz::AppendRecordItem(out, tz::kProjectSections[s], bytes + i * len);
        tz::AppendSectionEndItem(out);
    }
    return out;
}

int lengthOf(size_t section) { return tz::workFileRecordLength(tz::kProjectSections[section].file); }

std::string keyAt(const tz::ParsedProject& p, size_t section, long i) {
    tz::KeyText k;
    std::memcpy(k.b.data(), p.sections[section].data() + i * lengthOf(section), k.b.size());
    return k.trimmed();
}

void setKeyAt(tz::ParsedProject& p, size_t section, long i, const std::string& key) {
    tz::KeyText k;
    k = key;
    std::memcpy(p.sections[section].data() + i * lengthOf(section), k.b.data(), k.b.size());
}

const char kLevels[] = {'0', '1', '2', '3', '4', '9', ':', '~'};

// One operation on the parsed records.
void change(tz::ParsedProject& p, const uint8_t* op) {
    std::string& g = p.sections[0];
    const long n = p.recordCount(0);
    if (n == 0) return;
    const long i = op[1] % n, j = op[2] % n;
    const size_t len = tz::ElementRecord::Length;
    switch (op[0] % 6) {
        case 0:
        case 1: {  // a key renamed: everywhere (0) or in the element's record only (1)
            const std::string from = keyAt(p, 0, i);
            std::string to = from;
            const size_t at = op[2] % (from.size() + 1);
            switch (op[3] % 4) {
                case 0: if (at < to.size()) to[at] = kLevels[op[3] / 4 % 8]; break;
                case 1: if (!to.empty()) to.pop_back(); break;
                case 2: to.insert(at, 1, kLevels[op[3] / 4 % 8]); break;
                case 3: if (at < to.size()) to.erase(at, 1); break;
            }
            for (size_t s = 0; s < tz::kProjectSections.size(); ++s) {
                if (tz::kProjectSections[s].file == tz::F_LINEA || (op[0] % 6 == 1 && s != 0)) continue;
                for (long r = 0; r < p.recordCount(s); ++r)
                    if (keyAt(p, s, r) == from) setKeyAt(p, s, r, to);
            }
            break;
        }
        case 2:  // an element record removed
            g.erase(static_cast<size_t>(i) * len, len);
            break;
        case 3:  // an element record duplicated
            g += g.substr(static_cast<size_t>(i) * len, len);
            break;
        case 4: {  // two element records swapped
            std::string a = g.substr(static_cast<size_t>(i) * len, len);
            std::string b = g.substr(static_cast<size_t>(j) * len, len);
            g.replace(static_cast<size_t>(i) * len, len, b);
            g.replace(static_cast<size_t>(j) * len, len, a);
            break;
        }
        case 5: {  // two records of a kind file swapped
            const size_t s = 1 + op[3] % (tz::kProjectSections.size() - 1);
            const long m = p.recordCount(s);
            if (m < 2) break;
            const size_t l = static_cast<size_t>(lengthOf(s));
            const size_t x = static_cast<size_t>(op[1] % m) * l, y = static_cast<size_t>(op[2] % m) * l;
            std::string& t = p.sections[s];
            std::string a = t.substr(x, l), b = t.substr(y, l);
            t.replace(x, l, b);
            t.replace(y, l, a);
            break;
        }
    }
}

// What the runs came to, told when the fuzzer ends.
struct Tally {
    long inputs = 0, refused = 0, opened = 0, presses = 0, reopened = 0, undone = 0;
    static Tally& tally() {
        static Tally* t = [] {
            std::atexit([] {
                const Tally& t = tally();
                std::fprintf(stderr,
                             "key tree fuzz: %ld inputs, %ld refused, %ld opened, %ld presses, %ld saved and "
                             "reopened identical, %ld undo copies opened after presses\n",
                             t.inputs, t.refused, t.opened, t.presses, t.reopened, t.undone);
            });
            return new Tally;
        }();
        return *t;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    Tally& tally = Tally::tally();
    ++tally.inputs;
    tz::ParsedProject p = base(data[size - 1] & 1);
    for (size_t i = 0; i + 4 < size; i += 4) change(p, data + i);
    const std::string text = textOf(p);
    tz::ParsedProject check;
    if (!tz::ParseProjectText(text, check)) {
        ++tally.refused;
        return 0;
    }

    QuietHost host;
    tz::Context c{host, tz::ProgramAnswers()};
    startIn(c);
    const std::string path = workFolder() + "MUTATED.TZL";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (!tz::OpenProject(c, path)) std::abort();  // the reader accepted it above
    ++tally.opened;

    pressEverywhere(c, data, size, 3, &tally.presses, &tally.undone);

    // What the presses made saves, opens again and saves the same bytes.
    const std::string saved = tz::BuildProjectText(c.store);
    const std::string again = workFolder() + "SAVED.TZL";
    std::ofstream(again, std::ios::binary | std::ios::trunc) << saved;
    if (!tz::OpenProject(c, again)) std::abort();
    if (tz::BuildProjectText(c.store) != saved) std::abort();
    ++tally.reopened;
    return 0;
}
