// Files held in memory stand in for files on disk: the same actions on both
// give the same answers, the same records and the same bytes under every
// name, and the same refusals while the writes of a file are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/Driver.h"
#include "conversion/SourceTexts.h"
#include "insertion/Insertion.h"
#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/Queries.h"
#include "support/Presses.h"
#include "support/ProgramFixture.h"
#include "support/ProgramState.h"
#include "support/StoreReads.h"
#include "support/WriteFaults.h"

namespace tz::test {
namespace {

// Files are held in `files` for as long as it lives.
class InMemory {
public:
    explicit InMemory(MemoryFiles& files) { useMemoryFiles(&files); }
    ~InMemory() { useMemoryFiles(nullptr); }
    InMemory(const InMemory&) = delete;
    InMemory& operator=(const InMemory&) = delete;
};

// What a name holds ("none" when it names no file).
std::string held(const std::string& path) {
    std::string bytes;
    return fileExists(path) && readWholeFile(path, bytes) ? "[" + bytes + "]" : "none";
}

// The names of the folder's files, on disk or in memory.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    if (MemoryFiles* files = memoryFiles()) {
        for (const auto& [path, bytes] : files->names())
            if (path.compare(0, folder.size(), folder) == 0) names.insert(path.substr(folder.size()));
        return names;
    }
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// One side of the record-file run: two files open on names of one folder.
struct RecordSide {
    RecordFile files[2];
    std::string state(const std::string& folder) const {
        std::ostringstream o;
        for (const RecordFile& f : files) {
            o << f.isOpen() << f.inStep() << f.eof() << " " << f.position() << " " << f.recordCount() << " "
              << f.path().substr(f.path().empty() ? 0 : folder.size()) << " ";
            for (long n = 1; n <= f.recordCount(); ++n) o.write(reinterpret_cast<const char*>(f.peek(n)), 7);
            o << "|";
        }
        for (const char* name : {"A", "B"}) o << name << ":" << held(folder + name) << "|";
        return o.str();
    }
};

// Random opens, creations, writes (past the end too), reads, rewrites of the
// whole file, held writes, closes, removals and saves over names that are
// open, with the writes of one name or of every file refused for a while:
// after every step both sides answer alike and hold the same bytes.
TEST(MemoryFiles, RecordFilesAnswerAsFilesOnDisk) {
    constexpr int kLength = 7;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        TempDir dir;
        const std::string folder = dir.folder();
        MemoryFiles files;
        RecordSide disk, memory;
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        std::unique_ptr<WriteFaults> faults;
        for (int step = 0; step < 250; ++step) {
            const int which = pick(2);
            const std::string path = folder + (pick(2) ? "A" : "B");
            const int action = pick(12);
            std::vector<uint8_t> bytes(static_cast<size_t>(kLength * (1 + pick(6))) + (pick(5) == 0 ? 3 : 0));
            for (uint8_t& b : bytes) b = static_cast<uint8_t>('a' + pick(26));
            const long n = 1 + pick(static_cast<int>(disk.files[which].recordCount()) + 3);
            const bool durable = pick(2);
            if (action == 11) {
                // Refusals start or end: of every write, of this name's, or of the folder's sync after a save.
                const std::vector<std::string> refused[] = {
                    {}, {path.substr(folder.size())}, {dir.path().filename().string()}};
                if (faults) faults.reset();
                else faults = std::make_unique<WriteFaults>(refused[pick(3)]);
            }
            std::string answers[2];
            for (RecordSide* side : {&disk, &memory}) {
                std::unique_ptr<InMemory> inMemory;
                if (side == &memory) inMemory = std::make_unique<InMemory>(files);
                RecordFile& f = side->files[which];
                std::string& answer = answers[side == &memory];
                uint8_t record[kLength] = {};
                switch (action) {
                    case 0: answer = std::to_string(f.open(path, kLength)); break;
                    case 1: answer = std::to_string(f.create(path, kLength)); break;
                    case 2:
                    case 3:
                    case 4: answer = std::to_string(f.write(n, bytes.data())); break;
                    case 5: answer = std::to_string(f.assign(bytes.data(), bytes.size())); break;
                    case 6: f.holdWrites(); break;
                    case 7: answer = std::to_string(f.releaseWrites()); break;
                    case 8: answer = std::to_string(f.read(n, record)) + std::string(record, record + kLength); break;
                    case 9: answer = std::to_string(deleteFile(path)); break;
                    case 10:
                        answer = std::to_string(writeFileAtomically(
                            path, std::string(bytes.begin(), bytes.end()), durable));
                        break;
                    default: f.close(); break;
                }
                answer += side->state(folder);
                for (const std::string& name : namesIn(folder)) answer += name + ",";
            }
            ASSERT_EQ(answers[1], answers[0]) << "seed " << seed << " step " << step << " action " << action;
        }
    }
}

// A program on disk and one in memory, in a folder of the same name, go
// through the same seeded session: presses of every structure, closings,
// Undo, saves and reopening, File > New, conversions, with the writes of a
// work file, of the undo copy, of the project or of every file refused for a
// while. After every action they must agree in everything the program shows
// and keeps, every file's bytes and the names in the folder.
class Side : public ProgramFixture {
public:
    Side(const std::string& folder, MemoryFiles* files) : ProgramFixture(Folder::Bare), files_(files) {
        c.g.WorkFolder = folder;
        c.store.folder = folder;
        during([&] { CreateEmptyDiagram(c); });
    }
    template <class Action>
    std::string during(Action action) {
        std::unique_ptr<InMemory> inMemory;
        if (files_) inMemory = std::make_unique<InMemory>(*files_);
        host.shown.clear();
        action();
        std::string s = stateOf(c);
        for (FileNo f : kWorkFileOrder) s += std::to_string(c.store.file(f).inStep());
        for (const auto& box : host.shown) s += "|" + box.text + "|" + box.title;
        s += "|" + held(c.g.WorkFolder + "desarch") + "|" + held(c.g.WorkFolder + "S.TZL") + "|";
        for (const std::string& name : namesIn(c.g.WorkFolder)) s += name + ",";
        return s;
    }

private:
    MemoryFiles* files_;
};

TEST(MemoryFiles, ProgramSessionsKeepTheSameFiles) {
    static const char* const kRefused[] = {"", "gener.DAT", "TRABAJ.DAT", "LINEA.DAT", "desarch", "S.TZL"};
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        TempDir dir;
        MemoryFiles files;
        Side disk(dir.folder(), nullptr), memory(dir.folder(), &files);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        std::unique_ptr<WriteFaults> faults;
        for (int a = 0; a < 60; ++a) {
            const std::vector<ElementRecord> all = allRecords<ElementRecord>(disk.c.store, F_GENER);
            const ElementRecord e = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            const int r = pick(100), code = 1 + pick(9), language = 1 + pick(5);
            const double dx = pick(2) ? 400 : -400;
            if (r < 8) {
                const std::string name = kRefused[pick(6)];
                if (faults) faults.reset();
                else faults = std::make_unique<WriteFaults>(name.empty() ? std::vector<std::string>{}
                                                                         : std::vector<std::string>{name});
            }
            auto act = [&](Context& c) {
                if (r < 8) return;
                if (r < 20) return UndoLastChange(c);
                if (r < 28) {
                    c.g.ProjectPath = c.g.WorkFolder + "S.TZL";
                    if (WriteProjectFile(c)) OpenProject(c, c.g.ProjectPath);
                    return;
                }
                if (r < 33) {
                    ReplaceWithEmptyDiagram(c);
                    c.mesa.SearchKey = "1";
                    FindElementByKey(c);
                    c.g.TargetLanguage = language;
                    c.mesa.controlfuenteText = SourceBlock(language);
                    StartConversion(c);
                    return;
                }
                if (r < 45) return rightPressSymbol(c, e);
                clickElement(c, e.Key.trimmed());
                c.g.StructureToInsert = code;
                InsertChosenStructure(c, e.X + dx, e.Y + 100);
            };
            const std::string onDisk = disk.during([&] { act(disk.c); });
            const std::string inMemory = memory.during([&] { act(memory.c); });
            size_t at = 0;
            while (at < onDisk.size() && at < inMemory.size() && onDisk[at] == inMemory[at]) ++at;
            ASSERT_TRUE(onDisk == inMemory) << "seed " << seed << " action " << a << " (" << r << ") differ at " << at
                                            << ": [" << onDisk.substr(at > 40 ? at - 40 : 0, 80) << "] vs ["
                                            << inMemory.substr(at > 40 ? at - 40 : 0, 80) << "]";
        }
    }
}

}  // namespace
}  // namespace tz::test
