// Fuzz target for the source-to-chart conversion: the first byte picks the
// language, the rest is the pasted text, drawn from the start symbol of an empty
// diagram. Whatever the run ends with, the work files must agree with each
// other and save as a project text that reads back with the same records.
// The work files are held in memory, not on disk.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/Driver.h"
#include "platform/RecordFile.h"
#include "state/Context.h"
#include "shell/StartUp.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/Queries.h"

namespace {

// Answers every box as a user who only presses Enter.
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

// A key as text, its characters outside printable ASCII as \xNN.
std::string shown(const std::string& key) {
    std::string out;
    for (unsigned char ch : key) {
        if (ch >= 32 && ch < 127) {
            out += static_cast<char>(ch);
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", ch);
            out += b;
        }
    }
    return out;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "conversion fuzz: %s\n", what.c_str());
    std::abort();
}

// The work folder's name. Every file of a run is held in memory (see
// useMemoryFiles): an input makes no call to the file system, and no input
// sees the files of another.
const std::string kWorkFolder = "/conversion-fuzz/";

// Keys are unique and made only of the codes the reader keeps; every record
// number names a record of its file, and the kind record names the element back.
void checkRecords(const tz::WorkFiles& s) {
    std::set<std::string> keys;
    const long elements = s.recordCount(tz::F_GENER);
    for (long n = 1; n <= elements; ++n) {
        tz::ElementRecord e;
        e.fromBytes(s.peek(tz::F_GENER, n));
        const std::string key = shown(e.Key.trimmed());
        if (key.empty()) fail("element " + std::to_string(n) + " without a key");
        if (!keys.insert(e.Key.trimmed()).second) fail("key " + key + " twice");
        for (unsigned char ch : e.Key.trimmed())
            if (ch < 48 || ch >= 160) fail("key " + key + " holds code " + std::to_string(ch));
        const int f = tz::kindFile(e.Kind);
        if (f == 0) fail("key " + key + " of kind " + std::to_string(e.Kind));
        const auto kf = static_cast<tz::FileNo>(f);
        if (e.RecordNumber < 1 || e.RecordNumber > s.recordCount(kf))
            fail("key " + key + " names record " + std::to_string(e.RecordNumber));
        const uint8_t* b = s.peek(kf, e.RecordNumber);
        std::string kindKey;
        long back = n;  // the terminal record holds no element number
        switch (e.Kind) {
            case 2: { tz::ProcessRecord r; r.fromBytes(b); kindKey = shown(r.Key.trimmed()); back = r.ElementRecordNumber; break; }
            case 3: case 4: case 9: {
                tz::ConditionRecord r; r.fromBytes(b); kindKey = shown(r.Key.trimmed()); back = r.ElementRecordNumber; break;
            }
            case 5: { tz::RepeatRecord r; r.fromBytes(b); kindKey = shown(r.Key.trimmed()); back = r.ElementRecordNumber; break; }
            case 6: { tz::TerminalRecord r; r.fromBytes(b); kindKey = shown(r.Key.trimmed()); break; }
            case 7: { tz::CaseRecord r; r.fromBytes(b); kindKey = shown(r.Key.trimmed()); back = r.ElementRecordNumber; break; }
            case 8: { tz::CaseOptionRecord r; r.fromBytes(b); kindKey = shown(r.Key.trimmed()); back = r.ElementRecordNumber; break; }
            default: break;
        }
        if (kindKey != key) fail("key " + key + " has the kind record of " + kindKey);
        if (back != n) fail("key " + key + " is named back as element " + std::to_string(back));
    }
}

// The texts already saved and opened again, each kept as two hashes of 64 bits
// (two texts that share both are not expected in the life of the universe) in
// a table made once: noting a text takes no memory, as a run that takes memory
// and gives none back makes the fuzzer run its input again to look for a leak.
// Once the table is three quarters full, further texts are not noted.
class ReopenedTexts {
public:
    // False when the text was noted already; otherwise notes it (while there is room).
    bool insert(std::string_view text) {
        uint64_t fnv = 0xcbf29ce484222325ULL;
        for (unsigned char ch : text) {
            fnv ^= ch;
            fnv *= 0x100000001b3ULL;
        }
        const Entry e{std::hash<std::string_view>{}(text) | 1, fnv};
        for (size_t i = e.a & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            if (slots_[i].a == 0) {
                if (used_ < kSlots / 4 * 3) {
                    slots_[i] = e;
                    ++used_;
                }
                return true;
            }
            if (slots_[i].a == e.a && slots_[i].b == e.b) return false;
        }
    }

private:
    struct Entry {
        uint64_t a = 0, b = 0;  // a is never 0 in a slot taken
    };
    static constexpr size_t kSlots = size_t{1} << 22;
    std::vector<Entry> slots_ = std::vector<Entry>(kSlots);
    size_t used_ = 0;
};

ReopenedTexts& reopened() {
    static ReopenedTexts* texts = new ReopenedTexts;  // kept for the process's life
    return *texts;
}

// The project text reads back with the same records and the same keys, and the
// chart saved to a project file opens again as the same project text.
void checkProjectText(tz::Context& c) {
    const tz::WorkFiles& s = c.store;
    const std::string text = tz::BuildProjectText(s);
    tz::ParsedProject parsed;
    if (!tz::ParseProjectText(text, parsed)) fail("the project text does not read back");
    for (size_t i = 0; i < tz::kProjectSections.size(); ++i) {
        const tz::FileNo f = tz::kProjectSections[i].file;
        if (parsed.recordCount(i) != s.recordCount(f)) fail(std::string(tz::workFileName(f)) + " reads back with other records");
        if (f == tz::F_LINEA) continue;  // its first field is the line index, not a key
        const size_t len = static_cast<size_t>(tz::workFileRecordLength(f));
        for (long n = 1; n <= s.recordCount(f); ++n) {
            const std::string_view was(reinterpret_cast<const char*>(s.peek(f, n)), 55);
            const std::string_view now(parsed.sections[i].data() + (n - 1) * len, 55);
            if (was != now) fail(std::string(tz::workFileName(f)) + " record " + std::to_string(n) + " reads back with another key");
        }
    }
    // Saving and opening are a function of the text alone: a text this
    // process has already saved and opened again (most inputs end with a
    // chart some earlier input made) gives the same answer, so it is not
    // saved again.
    if (!reopened().insert(text)) return;
    c.g.ProjectPath = kWorkFolder + "FUZZ.TZL";
    c.g.CurrentElement = 1;
    if (!tz::WriteProjectFile(c)) fail("the project could not be saved");
    if (!tz::LoadProject(c)) fail("the saved project does not open");
    if (tz::BuildProjectText(c.store) != text) fail("the reopened project differs from the saved one");
}

}  // namespace

// Freed memory is held back from reuse for 32 MB of later frees, not the
// sanitizer's 256 MB: an input's run frees far less than that, so a use after
// free within it is still caught, and the memory the runs cycle through stays
// small enough that they no longer spend a third of their time faulting in
// fresh pages. ASAN_OPTIONS set by hand still come first.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

namespace {

void convert(const uint8_t* data, size_t size) {
    QuietHost host;
    tz::Context c{host, tz::ProgramAnswers()};
    c.g.WorkFolder = kWorkFolder;
    c.store.folder = kWorkFolder;
    tz::CreateEmptyDiagram(c);
    c.mesa.SearchKey = "1";
    tz::FindElementByKey(c);
    c.g.TargetLanguage = 1 + data[0] % 5;
    c.mesa.controlfuenteText.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    tz::StartConversion(c);
    if (c.g.Converting != "NO" || c.g.ConversionRunning) fail("the run did not end");
    checkRecords(c.store);
    checkProjectText(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static tz::MemoryFiles files;
    tz::useMemoryFiles(&files);
    convert(data, size);
    // Emptied once the run's context has closed its files, so that a run
    // leaves behind no memory it took (the fuzzer would take it for a leak).
    files.clear();
    return 0;
}
