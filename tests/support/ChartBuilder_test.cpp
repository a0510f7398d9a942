// The test chart builder must write what the program itself would hold, or
// every test built on it checks against the wrong diagram.
#include <gtest/gtest.h>

#include <string>

#include "store/Project.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::ChartBuilder;

namespace {

// Joins records 1 through recordCount of one file, each taken at exactly workFileRecordLength
// bytes, so a whole file compares as one string; a file with no records gives an empty string.
std::string fileBytes(const WorkFiles& s, FileNo f) {
    std::string out;
    for (long n = 1; n <= s.recordCount(f); ++n)
        out.append(reinterpret_cast<const char*>(s.peek(f, n)), static_cast<size_t>(workFileRecordLength(f)));
    return out;
}
std::string rep(size_t n, char ch) { return std::string(n, ch); }
// Each int is cut to a char, so byte values such as 0xF4 can be written as plain numbers.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

struct Fixture : test::ProgramFixture {
    Fixture() : ProgramFixture(test::Folder::Bare) {}
};

}  // namespace

// Both buffers hold stale values before the constructor runs, so the expected bytes only match if
// it writes fresh blank records rather than reusing the buffers.
TEST(ChartBuilderTest, StartsFromTheFilesOfTheEmptyDiagram) {
    Fixture f;
    // Stale buffers must not leak into the new records.
    f.c.store.ProcessBuffer.Text = "old text";
    f.c.store.TerminalBuffer.InLine = 7;
    ChartBuilder b(f.c);
    const WorkFiles& s = f.c.store;
    // Keys are padded with blanks to 55 characters: "1" plus 54 spaces.
    const std::string key1 = "1" + rep(54, ' ');
    EXPECT_EQ(fileBytes(s, F_GENER),
              key1 + bytes({0x80, 0xD3, 0x12, 0x48, 0, 0, 0xC8, 0x42, 6, 0, 1, 0, 1, 0, 0, 0, 0, 0}));
    // The title "Program1" is padded with blanks to 30 characters, and the record ends in 8 zero
    // bytes.
    EXPECT_EQ(fileBytes(s, F_INIFI),
              key1 + bytes({1, 0, 0xF4, 1, 0xF4, 1}) + "Program1" + rep(22, ' ') + rep(8, '\0'));
    // A blank kind record is its text fields all blank, followed by all of its numeric fields as
    // zero bytes.
    EXPECT_EQ(fileBytes(s, F_TRABAJ), rep(255, ' ') + rep(16, '\0'));
    for (FileNo cf : {F_IF, F_WHILE, F_FOR}) EXPECT_EQ(fileBytes(s, cf), rep(125, ' ') + rep(26, '\0'));
    EXPECT_EQ(fileBytes(s, F_REPIT), rep(55, ' ') + rep(28, '\0') + rep(70, ' ') + rep(2, '\0'));
    EXPECT_EQ(fileBytes(s, F_CASOG), rep(70, ' ') + rep(28, '\0') + " ");
    EXPECT_EQ(fileBytes(s, F_CASOE), rep(85, ' ') + rep(24, '\0'));
    EXPECT_EQ(fileBytes(s, F_TRABAUX), rep(255, ' ') + rep(2, '\0'));
    EXPECT_EQ(s.length(F_LINEA), 0);
    // The start symbol already holds image index 1, so the next end symbol gets 2 (checked below).
    // No caption exists yet, so the first one gets index 1.
    EXPECT_EQ(f.c.scene.INICIOCount, 1);
    EXPECT_EQ(f.c.scene.TEXTOCount, 0);
}

TEST(ChartBuilderTest, ElementsAreLinkedAndShownWhereTheRebuildPutsThem) {
    Fixture f;
    ChartBuilder b(f.c);
    using K = ChartBuilder;
    b.element("2", K::While, 150350, 800).text("i < 3").closeY(2300).width(900);
    b.element("21", K::Process, 150350, 1500).text("i = i + 1");
    b.element("3", K::Repeat, 150350, 2500).text("done").closeY(3900);
    b.element("31", K::Case, 150350, 3200);
    b.element("311", K::Option, 150000, 3850).text("1");
    b.element("4", K::End, 149950, 4600);
    b.line(1, "1", "2", 150350, 600, 150350, 800);
    WorkFiles& s = f.c.store;
    Scene& sc = f.c.scene;

    // Seven records: the start symbol plus the six elements appended.
    ASSERT_EQ(s.recordCount(F_GENER), 7);
    // Links both ways, and the kind record's fields.
    ElementRecord w = b.readElement(2);
    EXPECT_EQ(w.Key.trimmed(), "2");
    EXPECT_EQ(w.Kind, 4);
    // Record 2, because record 1 of each kind file is the blank record.
    EXPECT_EQ(w.RecordNumber, 2);
    EXPECT_EQ(w.ControlIndex, 1);
    EXPECT_EQ(w.CaptionIndex, 1);
    ConditionRecord wr;
    wr.fromBytes(s.peek(F_WHILE, 2));
    EXPECT_EQ(wr.Key.trimmed(), "2");
    EXPECT_EQ(wr.Condition.trimmed(), "i < 3");
    EXPECT_EQ(wr.CloseY, 2300);
    EXPECT_EQ(wr.Width, 900);
    EXPECT_EQ(wr.Height, 500);
    EXPECT_EQ(wr.ElementRecordNumber, 2);
    // Left is X - 250 = 150350 - 250 = 150100.
    EXPECT_EQ(sc.mientras[1].Left, 150100);
    EXPECT_EQ(sc.mientras[1].Top, 800);
    EXPECT_TRUE(sc.mientras[1].Visible);
    EXPECT_EQ(sc.TEXTO[1].Text, "i < 3");
    // The caption sits 150 to the right of the image: 150100 + 150.
    EXPECT_EQ(sc.TEXTO[1].Left, 150250);

    // The process box's instruction box.
    ElementRecord p = b.readElement(3);
    // Process boxes are counted apart from TEXTO captions, so this box also has index 1.
    EXPECT_EQ(p.CaptionIndex, 1);
    EXPECT_EQ(sc.cajatexto[1].Text, "i = i + 1");
    // The box sits 100 to the right of the image: 150100 + 100.
    EXPECT_EQ(sc.cajatexto[1].Left, 150200);

    // A closed REPEAT shows its tail and caption under the UNTIL Y.
    ElementRecord r = b.readElement(4);
    EXPECT_EQ(r.CaptionIndex, 2);
    EXPECT_EQ(sc.repite[1].Top, 3900);
    EXPECT_TRUE(sc.repite[1].Visible);
    // Tail Left 150100 plus 70 gives 150170, which is 150350 - 180.
    EXPECT_EQ(sc.TEXTO[2].Left, 150350 - 180);
    EXPECT_EQ(sc.TEXTO[2].Top, 3900 + 150);
    EXPECT_EQ(sc.TEXTO[2].Text, "done");

    // A CASE option and an end symbol keep their Left in X.
    EXPECT_EQ(sc.OPCION[1].Left, 150000);
    // Caption 4 comes after WHILE 1, REPEAT 2 and CASE 3. An option's caption is offset by 20 from
    // Left = X: 150000 + 20.
    EXPECT_EQ(sc.TEXTO[4].Left, 150020);
    ElementRecord e = b.readElement(7);
    EXPECT_EQ(e.ControlIndex, 2);
    EXPECT_EQ(e.RecordNumber, 2);
    EXPECT_EQ(sc.INICIO[2].Left, 149950);
    EXPECT_EQ(f.c.g.ProgramClosed, 1);
    // The end symbol takes no caption, so the count stays at 4.
    EXPECT_EQ(sc.TEXTOCount, 4);
    EXPECT_EQ(sc.LINEASCount, 1);
    EXPECT_TRUE(sc.LINEAS[1].Visible);

    // Selecting loads both records and frames the image.
    EXPECT_EQ(b.select("21"), 3);
    EXPECT_EQ(s.ElementBuffer.Key.trimmed(), "21");
    // select reads the element record again last, so the file is positioned just after record 3.
    EXPECT_EQ(s.position(F_GENER), 4);
    EXPECT_EQ(s.ProcessBuffer.Text.trimmed(), "i = i + 1");
    EXPECT_EQ(sc.MARCA.Left, 150100 - 50);
    EXPECT_EQ(sc.MARCA.Top, 1500 - 20);
}

TEST(ChartBuilderTest, LongProcessTextsContinueInPieces) {
    Fixture f;
    ChartBuilder b(f.c);
    // 350 characters: the first 200 stay in the ProcessRecord, and 350 / 200 = 1 piece is appended
    // after the blank record 1.
    std::string t = std::string(200, 'a') + std::string(150, 'b');
    b.element("2", ChartBuilder::Process, 150350, 800).text(t);
    const WorkFiles& s = f.c.store;
    ASSERT_EQ(s.recordCount(F_TRABAUX), 2);
    ProcessTextRecord piece;
    piece.fromBytes(s.peek(F_TRABAUX, 2));
    EXPECT_EQ(piece.Key.trimmed(), "2");
    EXPECT_EQ(piece.PieceNumber, 1);
    // The piece holds characters 200 to 349, padded with blanks to 200.
    EXPECT_EQ(piece.Text.str(), std::string(150, 'b') + std::string(50, ' '));
}

TEST(ChartBuilderTest, MatchesTheProgramsOwnEmptyDiagram) {
    Fixture built, real;
    ChartBuilder b(built.c);
    CreateEmptyDiagram(real.c);
    // Every work file is compared byte for byte and traced by its name, then the project text
    // built from both is compared.
    for (FileNo f : kWorkFileOrder) {
        SCOPED_TRACE(workFileName(f));
        EXPECT_EQ(fileBytes(built.c.store, f), fileBytes(real.c.store, f));
    }
    EXPECT_EQ(BuildProjectText(built.c), BuildProjectText(real.c));
}
