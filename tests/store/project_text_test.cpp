/*
 * Checks how project text renders numbers and records: FormatFloat, FormatInt16, AppendFieldText
 * and AppendRecordItem are compared against fixed expected strings, both under the C locale and
 * under a locale with a decimal comma. Each record type is filled with distinct values, serialized
 * with toBytes, and passed through the layout that kProjectSections gives its file. itemText
 * strips and checks the 4-byte item header, and fields builds the expected body, with the 0xAB
 * mark after every field. Tests that change the locale set it back to "C" at the end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "store/ProjectText.h"
#include "state/Records.h"

using namespace tz;

namespace {

// Runs a check under a locale whose decimal point is a comma; false when the
// machine has none.
bool enterCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8",
                             "it_IT.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8"}) {
        // setlocale can succeed with a locale whose decimal point is still a period, so the check
        // goes on to the next name rather than stopping.
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') return true;
    }
    // With no comma locale found, the process is put back in "C" so the tests that follow run in a
    // known locale.
    std::setlocale(LC_ALL, "C");
    return false;
}

struct NumberCase {
    float value;
    const char* text;
};
// The expected forms: the leading zero is dropped (0.5 gives ".5"), negative zero prints as "0",
// and values from 1e7 up switch to an exponent form with at most seven significant digits
// (12345678 gives "1.234568E+07"), while 9999999 still prints whole.
const NumberCase kFloatForms[] = {
    {150350.0f, "150350"}, {0.5f, ".5"},          {-3.0f, "-3"},           {-0.25f, "-.25"},
    {0.1f, ".1"},          {9999999.0f, "9999999"}, {1e7f, "1E+07"},      {12345678.0f, "1.234568E+07"},
    {16777216.0f, "1.677722E+07"}, {0.0001f, ".0001"}, {0.0f, "0"},       {-0.0f, "0"},
    {1234.5f, "1234.5"},   {-1e8f, "-1E+08"},
};

void expectNumberForms() {
    for (const auto& k : kFloatForms) EXPECT_EQ(FormatFloat(k.value), k.text) << k.text;
    // A record's field writes each number in the same form.
    const FieldSpec x{FieldType::Float, 0, 0};
    // Each table value is stored as four bytes at offset 0, and AppendFieldText must write exactly
    // the text that FormatFloat gives.
    for (const auto& k : kFloatForms) {
        uint8_t rec[4];
        putF32(rec, k.value);
        std::string out;
        AppendFieldText(out, x, rec);
        EXPECT_EQ(out, k.text);
    }
    // About 270 values from -9999999 to just under 1.1e7, crossing the switch to exponent form at
    // 1e7, must match FormatFloat through the field path.
    for (float v = -9999999.0f; v < 1.1e7f; v += 77777.0f) {
        uint8_t rec[4];
        putF32(rec, v);
        std::string out;
        AppendFieldText(out, x, rec);
        EXPECT_EQ(out, FormatFloat(v)) << v;
    }
    EXPECT_EQ(FormatInt16(-1), "-1");
    EXPECT_EQ(FormatInt16(500), "500");
    EXPECT_EQ(FormatInt16(-32768), "-32768");
}

// AppendRecordItem starts each item with a 4-byte header: 8, 0, then the body length as a
// little-endian 16-bit value. The header is checked here and only the body is returned.
std::string itemText(const SectionLayout& s, const uint8_t* rec) {
    std::string out;
    AppendRecordItem(out, s, rec);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(static_cast<size_t>(static_cast<uint8_t>(out[2]) | (static_cast<uint8_t>(out[3]) << 8)),
              out.size() - 4);
    return out.substr(4);
}

const SectionLayout& section(FileNo f) {
    for (const auto& s : kProjectSections)
        if (s.file == f) return s;
    // Every file compared in these tests has a section, so reaching this line means the section
    // table lost one.
    throw std::runtime_error("no section");
}

// "«" between fields, as the format writes them.
std::string fields(std::initializer_list<std::string> f) {
    std::string s;
    // The mark follows every field, the last one included, so {"1","2"} gives "1«2«".
    for (const auto& x : f) s += x + "\xAB";
    return s;
}

}  // namespace

TEST(ProjectText, NumberFormsInTheCLocale) {
    std::setlocale(LC_ALL, "C");
    expectNumberForms();
}

TEST(ProjectText, NumberFormsUnderACommaLocale) {
    // Skipped rather than failed when no comma locale is installed; after the checks the locale
    // goes back to "C".
    if (!enterCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    expectNumberForms();
    std::setlocale(LC_ALL, "C");
}

// Numbers are written by a shortcut of their own: every 16-bit number, and
// the whole numbers a position takes (all of them near the ends of the
// shortcut's reach, every seventh elsewhere), must come out in the form the
// format gives them.
TEST(ProjectText, EveryIntegerAndWholePositionInItsOwnForm) {
    const FieldSpec i16{FieldType::Int16, 0, 2}, f32{FieldType::Float, 0, 4};
    uint8_t rec[4];
    std::string out;
    long wrong = 0;
    // All 65536 values of a 16-bit field. Mismatches are only counted, so a broken shortcut yields
    // one failure instead of thousands.
    for (int v = -32768; v <= 32767; ++v) {
        putI16(rec, static_cast<int16_t>(v));
        out.clear();
        AppendFieldText(out, i16, rec);
        wrong += out != FormatInt16(static_cast<int16_t>(v));
    }
    // The step is 1 where |v| is below 1000 or above 9999000, and 7 elsewhere. The run covers both
    // sides of 1e7, where the form changes.
    for (long v = -10000100; v <= 10000100; v += std::labs(v) > 9999000 || std::labs(v) < 1000 ? 1 : 7) {
        putF32(rec, static_cast<float>(v));
        out.clear();
        AppendFieldText(out, f32, rec);
        wrong += out != FormatFloat(static_cast<float>(v));
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ProjectText, SectionsWriteTheirFieldsInTheirOwnOrder) {
    // Every field a distinct value, so a field in the wrong place shows.
    std::vector<std::pair<std::string, std::string>> got, want;
    uint8_t b[300];

    ElementRecord e;
    e.Key = "12"; e.X = 1; e.Y = 2; e.Kind = 3; e.ControlIndex = 4; e.RecordNumber = 5; e.Hidden = 6;
    e.CaptionIndex = 7;
    e.toBytes(b);
    got.push_back({"gener", itemText(section(F_GENER), b)});
    want.push_back({"gener", "*" + fields({"12", "1", "2", "3", "4", "5", "6", "7"})});

    ProcessRecord p;
    p.Key = "1"; p.Text = "a"; p.Spare = 1; p.InLine = 2; p.OutLine = 3; p.Width = 4; p.Height = 5;
    p.ElementRecordNumber = 6;
    p.toBytes(b);
    got.push_back({"trabaj", itemText(section(F_TRABAJ), b)});
    want.push_back({"trabaj", "*" + fields({"1", "a", "1", "2", "4", "5", "3", "6"})});

    ConditionRecord k;
    k.Key = "1"; k.Condition = "c"; k.Width = 1; k.Height = 2; k.InLine = 3; k.TrueLine = 4; k.FalseLine = 5;
    k.JoinLine = 6; k.CloseY = 7; k.ElementRecordNumber = 8;
    k.toBytes(b);
    got.push_back({"for", itemText(section(F_FOR), b)});
    // One set of condition bytes goes through the FOR, IF and WHILE layouts. Each writes the same
    // fields in its own order, and WHILE puts the condition text second to last.
    want.push_back({"for", "*" + fields({"1", "c", "1", "2", "6", "3", "4", "5", "7", "8"})});
    got.push_back({"if", itemText(section(F_IF), b)});
    want.push_back({"if", "*" + fields({"1", "c", "1", "2", "3", "4", "5", "6", "7", "8"})});
    got.push_back({"while", itemText(section(F_WHILE), b)});
    want.push_back({"while", "*" + fields({"1", "3", "4", "5", "6", "1", "2", "7", "c", "8"})});

    RepeatRecord r;
    r.Key = "1"; r.InLine = 1; r.BodyLine = 2; r.Width = 3; r.Height = 4; r.Spare = 5; r.ExitLine = 6;
    r.CloseLine = 7; r.UntilY = 8; r.UntilCondition = "u"; r.ElementRecordNumber = 9;
    r.toBytes(b);
    got.push_back({"repit", itemText(section(F_REPIT), b)});
    want.push_back({"repit", "*" + fields({"1", "1", "2", "3", "4", "5", "6", "7", "8", "u", "9"})});

    TerminalRecord t;
    t.Key = "1"; t.SymbolType = 1; t.Width = 2; t.Height = 3; t.Title = "T"; t.InLine = 4; t.OutLine = 5;
    t.toBytes(b);
    got.push_back({"inifi", itemText(section(F_INIFI), b)});
    want.push_back({"inifi", "*" + fields({"1", "1", "2", "3", "4", "5", "T"})});

    ConnectorRecord l;
    l.LineIndex = 3; l.OwnerKey = "12"; l.NextLink = "**4"; l.X1 = 1; l.Y1 = 2; l.X2 = 5; l.Y2 = 6; l.Spare = 7;
    l.toBytes(b);
    got.push_back({"linea", itemText(section(F_LINEA), b)});
    // Connector items begin with "." rather than "*" and write the coordinates as X1, X2, Y1, Y2,
    // before the owner key and the link.
    want.push_back({"linea", "." + fields({"3", "1", "5", "2", "6", "7", "12", "**4"})});

    CaseRecord g;
    g.Key = "1"; g.Selector = "s"; g.BranchCount = 1; g.Width = 2; g.Height = 3; g.InLine = 4; g.OutLine = 5;
    g.ExitLine = 6; g.CloseY = 7; g.ElementRecordNumber = 8; g.NextBranchX = 9; g.Side = "D";
    g.toBytes(b);
    got.push_back({"casog", itemText(section(F_CASOG), b)});
    want.push_back({"casog", "*" + fields({"1", "s", "1", "6", "4", "5", "2", "3", "7", "8", "9", "D"})});

    CaseOptionRecord o;
    o.Key = "1"; o.Value = "v"; o.Closed = 1; o.InLine = 2; o.OutLine = 3; o.CloseLine = 99; o.Width = 4;
    o.Height = 5; o.CloseY = 6; o.ElementRecordNumber = 7;
    o.toBytes(b);
    got.push_back({"casoe", itemText(section(F_CASOE), b)});
    // CloseLine is set to 99 but does not appear in the expected text, so this layout writes no
    // field for it.
    want.push_back({"casoe", "*" + fields({"1", "v", "1", "2", "3", "4", "5", "6", "7"})});

    ProcessTextRecord x;
    x.Key = "1"; x.Text = "piece"; x.PieceNumber = 2;
    x.toBytes(b);
    got.push_back({"trabaux", itemText(section(F_TRABAUX), b)});
    want.push_back({"trabaux", "*" + fields({"1", "piece", "2"})});

    EXPECT_EQ(got, want);
    // The section order of the format.
    std::vector<FileNo> order;
    for (const auto& s : kProjectSections) order.push_back(s.file);
    // Sections must come out in exactly this file order.
    EXPECT_EQ(order, (std::vector<FileNo>{F_GENER, F_TRABAJ, F_FOR, F_IF, F_WHILE, F_REPIT, F_INIFI, F_LINEA,
                                          F_CASOG, F_CASOE, F_TRABAUX}));
}

TEST(ProjectText, TextFieldsLoseOuterBlanksButProcessTextsKeepTheirIndentation) {
    uint8_t b[300];
    ConditionRecord k;
    k.Key = " 1 ";
    k.Condition = "  a  and  b  ";
    k.toBytes(b);
    // The key " 1 " becomes "1", and the condition loses its outer blanks but keeps the doubled
    // blanks inside it.
    EXPECT_EQ(itemText(section(F_IF), b).substr(0, 13), "*1\xAB" "a  and  b\xAB");

    // Process texts: leading blanks and CR LF stay, trailing blanks go.
    ProcessRecord p;
    p.Key = "12";
    p.Text = "   x = 1\r\n   y = 2   ";
    p.toBytes(b);
    EXPECT_EQ(itemText(section(F_TRABAJ), b).substr(0, 23), "*12\xAB   x = 1\r\n   y = 2\xAB");
    ProcessTextRecord piece;
    piece.Key = "12";
    piece.Text = " AND b";
    piece.PieceNumber = 1;
    piece.toBytes(b);
    EXPECT_EQ(itemText(section(F_TRABAUX), b), "*12\xAB AND b\xAB" "1\xAB");
}

TEST(ProjectText, ItemLengthsThatLookLikeMarksStayInTheHeader) {
    // A process record whose item text is 171 bytes long: the length byte is 0xAB.
    uint8_t b[300];
    ProcessRecord p;
    p.Key = "1";
    // 171 = 1 for the mark + 1 for the key + 6 for the "0" of each number + 8 for the marks + 155
    // for the text, and 171 is 0xAB.
    p.Text = std::string(171 - 15 - 1, 'x');  // mark, key "1", six zero numbers, eight marks
    p.toBytes(b);
    std::string out;
    AppendRecordItem(out, section(F_TRABAJ), b);
    ASSERT_EQ(out.size(), 4u + 171u);
    // The length byte equals the field mark 0xAB but is still written raw in the header.
    EXPECT_EQ(out.substr(0, 4), std::string("\x08\x00\xAB\x00", 4));
}
