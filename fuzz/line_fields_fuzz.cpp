// Fuzz target for the fields that name connector lines: a chart the program
// drew (every structure, CASE heads on the main column and inside an option)
// is saved, some of its line fields are given other values, and the file is
// opened. A file the reader accepts must then take presses anywhere (a new
// element under every element, a new option at every CASE head) without
// undefined behaviour; the sanitizers watch.
//
// Each input is read as pairs: one byte picks a field, the next a value from a
// table of near and far values, or, for a pick of 255, the next four bytes are
// the value's bits. The last byte picks the structure each press inserts.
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
        std::filesystem::path p = base / ("tz-line-fields-fuzz-" + std::to_string(::getpid()));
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

// Where a line field lies: section of the project text, record, byte offset.
struct Field {
    size_t section;
    long record;
    int offset;
};

struct Base {
    tz::ParsedProject parsed;
    std::vector<Field> fields;
};

// The chart: a program with every structure, a CASE inside a CASE option.
const char kSource[] =
    "while run do\r\nbegin\r\n  if a > 10 then\r\n  begin\r\n    b := 1;\r\n  end\r\n  else\r\n  begin\r\n"
    "    b := 2;\r\n  end;\r\n  for i := 1 to 3 do\r\n  begin\r\n    s := s + i;\r\n  end;\r\n"
    "  repeat\r\n    a := a - 1;\r\n  until a < 0;\r\n  case k of\r\n  1:\r\n  begin\r\n"
    "    case j of\r\n    1:\r\n    begin\r\n      d := 1;\r\n    end;\r\n    2:\r\n    begin\r\n      d := 2;\r\n"
    "    end;\r\n    end;\r\n  end;\r\n  2:\r\n  begin\r\n    c := 2;\r\n  end;\r\n  end;\r\nend;\r\n";

const Base& base() {
    static const Base* b = [] {
        QuietHost host;
        tz::Context c{host, tz::ProgramAnswers()};
        startIn(c);
        c.mesa.SearchKey = "1";
        tz::FindElementByKey(c);
        c.g.TargetLanguage = 1;
        c.mesa.controlfuenteText = kSource;
        tz::StartConversion(c);
        auto* out = new Base;
        if (!tz::ParseProjectText(tz::BuildProjectText(c.store), out->parsed)) std::abort();
        struct Offsets {
            tz::FileNo file;
            std::vector<int> at;
        };
        const Offsets offsets[] = {
            {tz::F_TRABAJ, {257, 261}},       {tz::F_IF, {129, 133, 137, 141}}, {tz::F_WHILE, {129, 133, 137, 141}},
            {tz::F_FOR, {129, 133, 137, 141}}, {tz::F_REPIT, {55, 59, 71, 75}},  {tz::F_INIFI, {91, 95}},
            {tz::F_CASOG, {76, 80, 84}},      {tz::F_CASOE, {87, 91}},          {tz::F_LINEA, {0}},
        };
        for (const Offsets& o : offsets) {
            size_t s = 0;
            while (tz::kProjectSections[s].file != o.file) ++s;
            for (long r = 0; r < out->parsed.recordCount(s); ++r)
                for (int at : o.at) out->fields.push_back({s, r, at});
        }
        return out;
    }();
    return *b;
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

const float kValues[] = {0,      1,       2,        -1,         0.5f,   32767,   32768,  65536,
                         2147483647.0f,  2147483648.0f, -2147483648.0f, -2147483904.0f, 6e27f, 1.8e37f,
                         -1.8e37f, 3.4e38f, -3.4e38f, 1e8f, 99999999.0f, 7, 13, 21};

// What the runs came to, told when the fuzzer ends.
struct Tally {
    long inputs = 0, refused = 0, opened = 0, presses = 0;
    Tally() {
        std::atexit([] {
            const Tally& t = tally();
            std::fprintf(stderr, "line fields fuzz: %ld inputs, %ld refused, %ld opened, %ld presses\n", t.inputs,
                         t.refused, t.opened, t.presses);
        });
    }
    static Tally& tally() {
        static Tally* t = new Tally;
        return *t;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const Base& b = base();
    Tally& tally = Tally::tally();
    ++tally.inputs;
    tz::ParsedProject p = b.parsed;
    size_t i = 0;
    const size_t pairs = size - 1;
    while (i + 1 < pairs) {
        const Field& f = b.fields[data[i] % b.fields.size()];
        float v;
        if (data[i + 1] == 255 && i + 6 <= pairs) {
            std::memcpy(&v, data + i + 2, 4);
            i += 6;
        } else {
            v = kValues[data[i + 1] % (sizeof kValues / sizeof kValues[0])];
            i += 2;
        }
        auto* at = reinterpret_cast<uint8_t*>(p.sections[f.section].data()) +
                   f.record * tz::workFileRecordLength(tz::kProjectSections[f.section].file) + f.offset;
        tz::putF32(at, v);
    }
    const std::string text = textOf(p);
    tz::ParsedProject check;
    if (!tz::ParseProjectText(text, check)) {
        ++tally.refused;  // nothing more to do
        return 0;
    }

    QuietHost host;
    tz::Context c{host, tz::ProgramAnswers()};
    startIn(c);
    const std::string path = workFolder() + "MUTATED.TZL";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (!tz::OpenProject(c, path)) std::abort();  // the reader accepted it above
    ++tally.opened;

    static const int kStructures[] = {1, 2, 3, 4, 5, 7, 9};
    c.g.StructureToInsert = kStructures[data[size - 1] % 7];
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
        tz::InsertChosenStructure(c, e.X + 400, e.Y + 100);
        ++tally.presses;
    }
    return 0;
}
