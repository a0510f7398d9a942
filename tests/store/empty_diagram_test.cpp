/*
 * Checks what creating an empty diagram leaves behind. It checks the eleven work files byte for
 * byte and the start state of the selection, frame, project path, drawing surface, flags and code
 * listing. It also checks that "inic.lzt" is copied to the snapshot "desarch", or the built-in
 * template when no "inic.lzt" is there. A second creation over a diagram in progress must give the
 * same files and counters as a fresh one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "state/Context.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/Template.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::fileBytes;

namespace {

// Byte-building helpers for the expected files. `bytes` takes ints, so values above 127 such as
// 0xD3 are cast down to one char each.
std::string blanks(size_t n) { return std::string(n, ' '); }
std::string zeros(size_t n) { return std::string(n, '\0'); }
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s += static_cast<char>(x);
    return s;
}

// The eleven work files of the empty diagram, byte for byte.
const std::vector<std::pair<std::string, std::string>>& expectedWorkFiles() {
    // Built once on first use. "LINEA.DAT" is empty: the empty diagram has no line records.
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"gener.DAT", "1" + blanks(54) + bytes({0x80, 0xD3, 0x12, 0x48, 0x00, 0x00, 0xC8, 0x42}) +
                          bytes({6, 0, 1, 0, 1, 0}) + zeros(4)},
        {"INIFI.DAT", "1" + blanks(54) + bytes({1, 0, 0xF4, 1, 0xF4, 1}) + "Program1" + blanks(22) + zeros(8)},
        {"TRABAJ.DAT", blanks(255) + zeros(16)},
        {"IF.DAT", blanks(125) + zeros(26)},
        {"WHILE.DAT", blanks(125) + zeros(26)},
        {"FOR.DAT", blanks(125) + zeros(26)},
        {"REPIT.DAT", blanks(55) + zeros(28) + blanks(70) + zeros(2)},
        {"CASOG.DAT", blanks(70) + zeros(28) + " "},
        {"CASOE.DAT", blanks(85) + zeros(24)},
        {"TRABAUX.DAT", blanks(255) + zeros(2)},
        {"LINEA.DAT", ""},
    };
    return files;
}

struct EmptyDiagramTest : ::testing::Test, test::ProgramFixture {
    EmptyDiagramTest() : ProgramFixture(test::Folder::Bare) {}
    // Compares each file whole, so a wrong length fails as well as a wrong byte.
    void expectEmptyDiagramFiles() {
        for (const auto& [name, content] : expectedWorkFiles())
            EXPECT_EQ(fileBytes(dir.file(name)), content) << name;
    }
};

}  // namespace

TEST_F(EmptyDiagramTest, FreshFolderGetsTheElevenFilesAndTheStartState) {
    CreateEmptyDiagram(c);
    expectEmptyDiagramFiles();

    // The start symbol is the selection, framed with the new-element frame.
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    // Record 1, the start symbol, was read last, which leaves the position at 2.
    EXPECT_EQ(c.store.position(F_GENER), 2);
    EXPECT_EQ(c.scene.MARCA.Left, 150050);
    EXPECT_EQ(c.scene.MARCA.Top, 50);
    EXPECT_EQ(c.scene.MARCA.Width, 550);
    EXPECT_EQ(c.scene.MARCA.Height, 550);

    EXPECT_EQ(c.g.ProjectPath, dir.folder() + "PROGRAM1.TZL");
    EXPECT_EQ(c.mesa.Picture1.Left, -145000);
    EXPECT_EQ(c.mesa.Picture1.Width, 245700);
    EXPECT_EQ(c.mesa.window.Top, 600);
    EXPECT_EQ(c.mesa.window.Left, 50);
    EXPECT_EQ(c.mesa.DrawWidth, 2);
    EXPECT_EQ(c.mesa.ForeColor, 0x008000u);
    EXPECT_EQ(c.mesa.NewElementX, 150350);
    EXPECT_EQ(c.mesa.NewElementY, 100);
    EXPECT_EQ(c.g.PaletteResetPending, "SI");
    EXPECT_EQ(c.g.ConversionFailed, "NO");
    EXPECT_EQ(c.utiles.listacod.items, std::vector<std::string>{"Code"});
    EXPECT_FALSE(c.utiles.listacod.Enabled);

    // No template in the folder: the snapshot gets the built-in empty diagram.
    EXPECT_EQ(fileBytes(dir.file("desarch")),
              std::string(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end()));
}

TEST_F(EmptyDiagramTest, ShippedTemplateHoldsTheBuiltInBytesAndIsCopiedToTheSnapshot) {
    // The shipped template is compared only when the environment variable names an assets folder;
    // otherwise that check is skipped.
    const char* assets = std::getenv("TRAZALIN_ASSETS");
    if (assets) {
        EXPECT_EQ(fileBytes(std::string(assets) + "/inic.lzt"),
                  std::string(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end()));
    }
    // Whatever "inic.lzt" holds is what the snapshot gets.
    std::ofstream(dir.file("inic.lzt"), std::ios::binary) << "template bytes";
    // The old snapshot is longer, so an overwrite that did not truncate would leave its tail and
    // fail the comparison.
    std::ofstream(dir.file("desarch"), std::ios::binary) << "an old snapshot, longer than the template";
    CreateEmptyDiagram(c);
    EXPECT_EQ(fileBytes(dir.file("desarch")), "template bytes");
}

TEST_F(EmptyDiagramTest, SecondCreationCarriesNothingOfTheDiscardedDiagram) {
    // Dirties every record buffer, appends records to "TRABAJ.DAT" and "LINEA.DAT", and bumps a
    // counter and the listing, so that anything the second creation fails to reset shows up.
    CreateEmptyDiagram(c);
    // A diagram in progress: buffers full of other records, extra records, a listing.
    WorkFiles& w = c.store;
    w.ProcessBuffer.Key = "12";
    w.ProcessBuffer.Text = "x = 1";
    w.ProcessBuffer.InLine = 3;
    w.ProcessBuffer.Width = 500;
    w.append(F_TRABAJ);
    w.TerminalBuffer.InLine = 7;
    w.TerminalBuffer.OutLine = 8;
    w.ElementBuffer.Hidden = 1;
    w.CaseBuffer.Side = "D";
    w.CaseOptionBuffer.Closed = 1;
    w.ConnectorBuffer.LineIndex = 4;
    w.append(F_LINEA);
    c.scene.siCount = 3;
    c.utiles.listacod.AddItem("old listing line");
    c.utiles.PseudocodeLineKeys.push_back("12");

    // Must overwrite the appended records and reset the counters, listing and line keys.
    CreateEmptyDiagram(c);
    expectEmptyDiagramFiles();
    EXPECT_EQ(c.scene.siCount, 0);
    EXPECT_EQ(c.scene.INICIOCount, 1);
    EXPECT_EQ(c.utiles.listacod.items, std::vector<std::string>{"Code"});
    EXPECT_TRUE(c.utiles.PseudocodeLineKeys.empty());
}
