/*
 * Exercises WriteProjectFile and WriteUndoSnapshot, which writes the desarch snapshot, on diagrams
 * built through WriterTest, which appends element records and loads their images into the scene.
 * The tests compare the written bytes with the empty-diagram template and with BuildProjectText.
 * They check that a failed write leaves both older files and the folder as they were, and how the
 * current element is read again and framed by MARCA. Over random record changes, they check that
 * the snapshot memo equals a reference text assembled field by field from kProjectSections.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>

#include "state/Context.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectText.h"
#include "store/Template.h"
#include "support/ProgramFixture.h"
#include "support/WriteFaults.h"

using namespace tz;
using tz::test::fileBytes;

namespace {

// The template as a string, so it compares directly with what fileBytes returns.
const std::string kEmpty(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());

struct WriterTest : ::testing::Test, test::ProgramFixture {
    // Appends an element with its kind record; returns its gener record number.
    long addElement(const std::string& key, int kind, int controlIndex, float x, float y) {
        WorkFiles& w = c.store;
        long e = w.recordCount(F_GENER) + 1;
        FileNo kf = static_cast<FileNo>(kindFile(kind));
        long k = w.recordCount(kf) + 1;
        switch (kind) {
            case 2: w.ProcessBuffer.Key = key; w.ProcessBuffer.ElementRecordNumber = int16_t(e); break;
            case 3: w.IfBuffer.Key = key; w.IfBuffer.ElementRecordNumber = int16_t(e); break;
            case 5: w.RepeatBuffer.Key = key; w.RepeatBuffer.ElementRecordNumber = int16_t(e); break;
            case 6: w.TerminalBuffer.Key = key; break;
            case 8: w.CaseOptionBuffer.Key = key; w.CaseOptionBuffer.ElementRecordNumber = int16_t(e); break;
            default: break;
        }
        w.put(kf, k);
        // Cleared first so no field of the previously read element leaks into the new record.
        w.ElementBuffer = ElementRecord{};
        w.ElementBuffer.Key = key;
        w.ElementBuffer.X = x;
        w.ElementBuffer.Y = y;
        w.ElementBuffer.Kind = int16_t(kind);
        w.ElementBuffer.ControlIndex = int16_t(controlIndex);
        w.ElementBuffer.RecordNumber = int16_t(k);
        w.ElementBuffer.CaptionIndex = 1;
        w.put(F_GENER, e);
        return e;
    }
    // Loads image i through the scene and places it, so a writer that frames the current element
    // finds a visible control there.
    Control& loadImage(ControlArray& a, int i, double left, double top) {
        c.scene.Load(a, i);
        a[i].Left = left;
        a[i].Top = top;
        a[i].Visible = true;
        return a[i];
    }
};

// Counts the folder's entries, so a test can see that a failed write left no temporary file.
size_t filesIn(const test::TempDir& d) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(d.path())) ++n;
    return n;
}

}  // namespace

TEST_F(WriterTest, BothWritersGiveTheEmptyDiagramsBytesAlsoAfterASecondCreation) {
    // The second round starts from CreateEmptyDiagram after the buffers were dirtied below, so
    // both rounds must give the template bytes.
    for (int round = 0; round < 2; ++round) {
        c.g.ProjectPath = dir.file("A.TZL");
        ASSERT_TRUE(WriteProjectFile(c));
        ASSERT_TRUE(WriteUndoSnapshot(c));
        EXPECT_EQ(fileBytes(dir.file("A.TZL")), kEmpty) << round;
        EXPECT_EQ(fileBytes(dir.file("desarch")), kEmpty) << round;
        EXPECT_EQ(c.mesa.window.Caption, "Project ->" + dir.file("A.TZL"));
        // A diagram in progress leaves all sorts of bytes in the buffers;
        // a new diagram must not carry any of them.
        addElement("2", 2, 1, 150350, 800);
        c.store.ProcessBuffer.Text = "x = 1";
        c.store.TerminalBuffer.OutLine = 1;
        c.store.CaseBuffer.Selector = "sel";
        c.store.ProcessTextBuffer.PieceNumber = 4;
        c.g.CurrentElement = 2;
        ASSERT_TRUE(WriteUndoSnapshot(c));
        EXPECT_NE(fileBytes(dir.file("desarch")), kEmpty);
        CreateEmptyDiagram(c);
    }
}

TEST_F(WriterTest, SaveReplacesTheWholeFileAndSnapshotMatchesProject) {
    addElement("2", 2, 1, 150350, 800);
    c.g.ProjectPath = dir.file("B.TZL");
    // The older file is longer than anything written here, so a leftover z after the save would
    // show the file was not wholly replaced.
    std::ofstream(c.g.ProjectPath, std::ios::binary) << std::string(5000, 'z');  // a longer older project
    for (int exists : {0, 1}) {
        c.g.ProjectFileExists = exists;
        ASSERT_TRUE(WriteProjectFile(c));
        ASSERT_TRUE(WriteUndoSnapshot(c));
        EXPECT_EQ(fileBytes(c.g.ProjectPath), fileBytes(dir.file("desarch")));
        // The writers leave ProjectFileExists as they found it, both for 0 and for 1.
        EXPECT_EQ(c.g.ProjectFileExists, exists);
    }
    EXPECT_EQ(fileBytes(c.g.ProjectPath), BuildProjectText(c));
}

TEST_F(WriterTest, FailedSaveReportsFailureAndLeavesTheOldFileWhole) {
    // A folder that does not exist.
    c.g.ProjectPath = dir.folder() + "no/such/folder/X.TZL";
    EXPECT_FALSE(WriteProjectFile(c));
    EXPECT_EQ(c.mesa.window.Caption, "Project ->" + c.g.ProjectPath);

    // The disk fills up part-way: both the project and the snapshot stay as they were.
    c.g.ProjectPath = dir.file("OLD.TZL");
    std::ofstream(c.g.ProjectPath, std::ios::binary) << "old project";
    std::ofstream(dir.file("desarch"), std::ios::binary) << "old snapshot";
    size_t before = filesIn(dir);
    bool savedProject = true, savedSnapshot = true;
    {
        // The limit lasts only for this block, so the save after it runs with room again.
        test::FileSizeLimit full(100);
        savedProject = WriteProjectFile(c);
        savedSnapshot = WriteUndoSnapshot(c);
    }
    EXPECT_FALSE(savedProject);
    EXPECT_FALSE(savedSnapshot);
    EXPECT_EQ(fileBytes(c.g.ProjectPath), "old project");
    EXPECT_EQ(fileBytes(dir.file("desarch")), "old snapshot");
    EXPECT_EQ(filesIn(dir), before);  // no temporary file left behind
    // With room again the same save works.
    EXPECT_TRUE(WriteProjectFile(c));
    EXPECT_EQ(fileBytes(c.g.ProjectPath), kEmpty);
}

TEST_F(WriterTest, ReselectsCurrentElementAndFramesItsImage) {
    long box = addElement("2", 2, 1, 1250, 800);
    long rep = addElement("3", 5, 1, 1250, 1500);
    long opt = addElement("41", 8, 1, 3000, 2200);
    long end = addElement("5", 6, 2, 1000, 9000);
    long hiddenIf = addElement("6", 3, 4, 1250, 9700);  // its image is not loaded
    loadImage(c.scene.trabajo, 1, 1000, 800);
    loadImage(c.scene.ini_repe, 1, 1000, 1500);
    loadImage(c.scene.repite, 1, 1000, 2900);  // the UNTIL tail is what gets framed
    loadImage(c.scene.OPCION, 1, 3000, 2200);
    loadImage(c.scene.INICIO, 2, 1000, 9000);

    struct Case {
        long current;
        std::string key;
        double top, left;  // expected MARCA; NaN: unchanged
    };
    const double same = std::nan("");
    // MARCA frames an image 20 above and 50 left of it, 600 by 540: the box image at top 800, left
    // 1000 gives 780 and 950, and the REPEAT is framed at its tail at 2900, giving 2880. The
    // option and the IF without a loaded image leave MARCA alone.
    const Case cases[] = {
        {box, "2", 780, 950}, {rep, "3", 2880, 950}, {opt, "41", same, same},
        {end, "5", 8980, 950}, {hiddenIf, "6", same, same},
    };
    for (bool project : {true, false}) {
        for (const Case& k : cases) {
            // Negative sentinels show whether the writer touched MARCA at all.
            c.scene.MARCA.Top = -1;
            c.scene.MARCA.Left = -1;
            c.scene.MARCA.Width = -1;
            c.scene.MARCA.Height = -1;
            c.g.CurrentElement = k.current;
            c.g.ProjectPath = dir.file("R.TZL");
            ASSERT_TRUE(project ? WriteProjectFile(c) : WriteUndoSnapshot(c));
            SCOPED_TRACE(k.key);
            EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), k.key);
            // The writer reads the current element again, leaving the gener file just after it.
            EXPECT_EQ(c.store.position(F_GENER), k.current + 1);
            if (std::isnan(k.top)) {
                EXPECT_EQ(c.scene.MARCA.Top, -1);
                EXPECT_EQ(c.scene.MARCA.Width, -1);
            } else {
                EXPECT_EQ(c.scene.MARCA.Top, k.top);
                EXPECT_EQ(c.scene.MARCA.Left, k.left);
                EXPECT_EQ(c.scene.MARCA.Width, 600);
                EXPECT_EQ(c.scene.MARCA.Height, 540);
            }
            EXPECT_EQ(c.g.CurrentElement, k.current);
        }
    }
    // Each kind buffer holds the last record of its file afterwards.
    EXPECT_EQ(c.store.TerminalBuffer.Key.trimmed(), "5");
    EXPECT_EQ(c.store.IfBuffer.Key.trimmed(), "6");
    EXPECT_EQ(c.store.CaseOptionBuffer.Key.trimmed(), "41");
}

TEST_F(WriterTest, CurrentElementNamingNoRecordKeepsTheSelection) {
    addElement("2", 2, 1, 1250, 800);
    addElement("3", 2, 2, 1250, 1500);
    addElement("4", 2, 3, 1250, 2200);
    loadImage(c.scene.trabajo, 1, 1000, 800);
    c.g.ProjectPath = dir.file("S.TZL");

    struct Case {
        long current;
        bool scanPastEnd;  // the selection's file position was moved by a scan since
    };
    // 0, 99 and -3 name no record; scanPastEnd also moves the gener position with a read of record
    // 50, past the four records there. Either way the writer leaves the user's selection, record
    // 3, with the file at 4.
    for (const Case& k : {Case{0, false}, Case{99, false}, Case{-3, false}, Case{0, true}, Case{7, true}}) {
        for (bool project : {true, false}) {
            c.store.get(F_GENER, 3);  // the user selected "3"
            if (k.scanPastEnd) c.store.get(F_GENER, 50);
            c.scene.MARCA.Top = 123;
            c.g.CurrentElement = k.current;
            ASSERT_TRUE(project ? WriteProjectFile(c) : WriteUndoSnapshot(c));
            SCOPED_TRACE(k.current);
            EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "3");
            EXPECT_EQ(c.store.position(F_GENER), 4);
            EXPECT_EQ(c.scene.MARCA.Top, 123);
            EXPECT_EQ(c.g.CurrentElement, k.current);
        }
    }
    // Right after the start nothing was selected but the start symbol.
    CreateEmptyDiagram(c);
    // After a new diagram, current element 0 gives back the start symbol, key 1 and kind 6.
    c.g.CurrentElement = 0;
    ASSERT_TRUE(WriteUndoSnapshot(c));
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(c.store.ElementBuffer.Kind, 6);
}

namespace {

// A record item as the format describes it, field by field from the number
// and text forms, without the writer's shortcuts.
std::string referenceItem(const SectionLayout& s, const uint8_t* rec) {
    // The body is the section mark, then each field in its number or text form followed by byte
    // 0xAB.
    std::string body(1, s.mark);
    for (int i = 0; i < s.fieldCount; ++i) {
        const FieldSpec& f = s.fields[static_cast<size_t>(i)];
        switch (f.type) {
            case FieldType::Int16: body += FormatInt16(getI16(rec + f.offset)); break;
            case FieldType::Float: body += FormatFloat(getF32(rec + f.offset)); break;
            case FieldType::Text: {
                std::string t(reinterpret_cast<const char*>(rec + f.offset), f.width);
                // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so
                // the whole text is erased and the field is written empty.
                t.erase(t.find_last_not_of(' ') + 1);
                if (!f.keepLeadingBlanks) t.erase(0, t.find_first_not_of(' '));
                body += t;
                break;
            }
        }
        body += '\xAB';
    }
    // The item head is 8, 0 and then the body length low byte first, so a 300-byte body gets 0x2C
    // and 0x01.
    return std::string{8, 0, static_cast<char>(body.size() & 0xFF), static_cast<char>(body.size() >> 8)} + body;
}

std::string referenceText(const WorkFiles& w) {
    std::string out;
    for (const SectionLayout& s : kProjectSections) {
        for (long n = 1; n <= w.recordCount(s.file); ++n) out += referenceItem(s, w.peek(s.file, n));
        // Each section, even one with no records, ends with this five-byte item after its records.
        out += std::string{8, 0, 1, 0, '\xBB'};
    }
    return out;
}

}  // namespace

// The snapshot keeps the text of the records that did not change since the
// last one and builds only the others again. After any mix of changes (a
// field here, a run of moved records, records added or taken away, a file
// emptied, values the text cannot carry as they are, a snapshot the disk
// refused) the snapshot is the project text, item by item as the format
// writes it.
TEST_F(WriterTest, SnapshotIsTheProjectTextAfterAnyChangeOfTheRecords) {
    // A fixed seed makes every run draw the same changes, so a failure can be repeated.
    std::mt19937 rng(20261214);
    // pick(0) returns 0 rather than taking a remainder by zero, which draws on an empty file would
    // otherwise do.
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    WorkFiles& w = c.store;
    std::map<FileNo, std::string> files;
    for (FileNo f : kWorkFileOrder) {
        const long n = w.recordCount(f);
        // All n records are copied as one block from the first record's address; an empty file
        // becomes an empty string.
        files[f] = n > 0 ? std::string(reinterpret_cast<const char*>(w.peek(f, 1)),
                                       static_cast<size_t>(n * workFileRecordLength(f)))
                         : std::string();
    }
    // Overwrites one field in place. An integer gets any 16-bit value. A float is, three times in
    // four, a whole number from -100000 to 299999, otherwise one of kOdd. A text is blanked, then
    // filled over a random run; one run in four starts past 0, leaving leading blanks, and one
    // byte in three comes from kBytes.
    auto randomField = [&](const FieldSpec& f, uint8_t* rec) {
        switch (f.type) {
            case FieldType::Int16: putI16(rec + f.offset, static_cast<int16_t>(rng())); break;
            case FieldType::Float: {
                static const float kOdd[] = {0.5f, -0.0f, 0.0f, 1e7f, -1e8f, 3.25e-3f, 1e-40f, 12345678.0f,
                                             std::numeric_limits<float>::quiet_NaN(),
                                             -std::numeric_limits<float>::infinity()};
                const float v = pick(4) != 0 ? static_cast<float>(static_cast<int>(pick(400000)) - 100000)
                                             : kOdd[pick(std::size(kOdd))];
                putF32(rec + f.offset, v);
                break;
            }
            case FieldType::Text: {
                std::memset(rec + f.offset, ' ', f.width);
                const size_t from = pick(4) == 0 ? pick(f.width) : 0;
                // to lies between from and the width, so the run stays inside the field and may be
                // empty.
                const size_t to = from + pick(f.width - from + 1);
                for (size_t b = from; b < to; ++b) {
                    static const uint8_t kBytes[] = {' ', 'a', '7', 0xAB, 0xBB, 0x00, 0xE9, '.'};
                    rec[f.offset + b] = pick(3) == 0 ? kBytes[pick(std::size(kBytes))] : static_cast<uint8_t>('A' + pick(26));
                }
                break;
            }
        }
    };
    c.g.CurrentElement = 1;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        for (size_t changes = 1 + pick(4); changes > 0; --changes) {
            const SectionLayout& s = kProjectSections[pick(kProjectSections.size())];
            std::string& bytes = files[s.file];
            const size_t len = static_cast<size_t>(workFileRecordLength(s.file));
            const size_t count = bytes.size() / len;
            const size_t at = pick(count);
            auto rec = [&](size_t n) { return reinterpret_cast<uint8_t*>(bytes.data()) + n * len; };
            switch (pick(10)) {
                case 0: case 1: case 2: case 3:  // one field of one record
                    if (count > 0) randomField(s.fields[pick(s.fieldCount)], rec(at));
                    break;
                case 4: case 5: {  // the same field of a run of records, as a move changes them
                    const FieldSpec& f = s.fields[pick(s.fieldCount)];
                    for (size_t n = at; n < count && n < at + 1 + pick(60); ++n) randomField(f, rec(n));
                    break;
                }
                case 6: case 7: {  // records added at the end
                    for (size_t k = 1 + pick(20); k > 0; --k) {
                        // A new record copies a random existing one, or blanks for an empty file,
                        // then gets one field changed.
                        bytes += count > 0 ? bytes.substr(pick(count) * len, len) : std::string(len, ' ');
                        randomField(s.fields[pick(s.fieldCount)], rec(bytes.size() / len - 1));
                    }
                    break;
                }
                case 8:  // records taken from the end
                    // std::min keeps the cut within the records there, so an empty file stays
                    // empty instead of the unsigned count wrapping.
                    bytes.resize((count - std::min(count, 1 + pick(20))) * len);
                    break;
                default:  // a file emptied now and then
                    if (pick(4) == 0) bytes.clear();
                    break;
            }
        }
        // All files are loaded back from the edited copies before the snapshot is written.
        w.beginRefill();
        for (const auto& [f, bytes] : files)
            ASSERT_TRUE(w.refill(f, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // Rounds 7, 30, 53 and so on, 18 of the 400, make the desarch write fail.
        const bool refused = round % 23 == 7;
        bool written = false;
        {
            std::optional<test::WriteFaults> full;
            if (refused) full.emplace(std::vector<std::string>{"desarch"});
            written = WriteUndoSnapshot(c);
        }
        const std::string expected = referenceText(w);
        ASSERT_EQ(written, !refused);
        // The memo holds the full text even when the write was refused, while textIsSnapshot is
        // set only when it succeeded.
        ASSERT_EQ(w.snapshotMemo.text, expected);
        EXPECT_EQ(w.snapshotMemo.textIsSnapshot, written);
        if (written) ASSERT_EQ(fileBytes(dir.file("desarch")), expected);
        // BuildProjectText agrees with the same reference, so project and snapshot stay byte for
        // byte equal.
        ASSERT_EQ(BuildProjectText(c), expected);
    }
}
