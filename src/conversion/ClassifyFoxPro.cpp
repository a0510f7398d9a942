// The line classifier of Visual FoxPro source: fixed character positions of
// the normalised line decide what it asks for (see conversion/Classifiers.h).
#include <string>

#include "closing/Closing.h"
#include "conversion/ClassifierSupport.h"
#include "conversion/Classifiers.h"

namespace tz {

using namespace conv;

namespace {

const char* const kUnopened = "Trying to close unopened structure";
const char* const kWhileNotOpen = "Attempting to close structure while";
const char* const kElseNotOpen = "Trying to open an ELSE in enclosed structure or structure not open";
const char* const kForNotOpen = "Trying to close unopened FOR structure";

// The token of the line by its first two characters and fixed positions.
std::string KeywordToken(const std::string& cls, const std::string& line) {
    const std::string first5 = Left(line, 5);
    const size_t length = TrimBlanks(line).size();
    if (cls == "IF") return Mid(line, 3, 1) == " " ? "IF" : "Trabaj";
    if (cls == "DO") {
        if (Mid(line, 3, 5) == " CASE") return "SE";
        if (Mid(line, 3, 5) == " WHIL") return "WH";
        return "Trabaj";
    }
    if (cls == "FO") return Mid(line, 3, 2) == "R " ? "FO" : "Trabaj";
    if (cls == "SC") return first5 == "SCAN" ? "WH" : "Trabaj";
    if (cls == "CA") return Mid(line, 3, 3) == "SE " ? "CA" : "Trabaj";
    if (cls == "OT") {
        const std::string m = Mid(line, 3, 3);
        return m == "HE " || m == "HER" ? "CA" : "Trabaj";
    }
    if (cls == "EN") {
        return first5 == "ENDSC" || first5 == "ENDCA" || first5 == "ENDIF" || first5 == "ENDFO" || first5 == "ENDDO"
                   ? "EN"
                   : "Trabaj";
    }
    if (cls == "EL") return length == 4 && Mid(line, 3, 2) == "SE" ? "EL" : "Trabaj";
    if (cls == "NE") {
        if (length == 4) return Mid(line, 3, 2) == "XT" ? "NE" : "Trabaj";
        return first5 == "NEXT " ? "NE" : "Trabaj";
    }
    return "Trabaj";
}

// The ElementKind an end line closes, by its first five characters.
int EndLineKind(const std::string& line) {
    const std::string first5 = Left(line, 5);
    if (first5 == "ENDCA") return 7;
    if (first5 == "ENDIF") return 3;
    if (first5 == "ENDFO") return 9;
    return 4;  // ENDDO, ENDSC
}

void Stop(Context& c, const char* title, MsgIcon icon) {
    ShowLineError(c, title, icon);
    StopConversion(c);
}

// A line of a structure that the driver builds at the current element.
void Opener(Context& c, int structure, const std::string& condition) {
    c.mesa.ConditionText = condition;
    c.g.StructureToInsert = structure;
    c.mesa.NewElementNeeded = "SI";
    c.mesa.ProcessBoxOpen = "N";
}

void EndLine(Context& c) {
    const std::string& line = c.g.CurrentSourceLine;
    const std::string first5 = Left(line, 5);
    const int kind = EndLineKind(line);
    const bool found = TargetEnclosing(c, kind);
    c.mesa.NewElementNeeded = "NO";
    c.mesa.ProcessBoxOpen = "N";
    if (first5 == "ENDDO") {
        c.g.StructureToInsert = 2;
        if (!found) Stop(c, kWhileNotOpen, MsgIcon::Exclamation);
        return;
    }
    if (!found) ShowNotFoundBox(c);
    else if (kind == 7) CloseCaseStructure(c);
    else if (kind == 3) CloseIfStructure(c);
    else if (kind == 9) CloseForStructure(c);
    // ENDSCAN leaves the kind it sought (4), ENDCASE 7, ENDFOR 9; ENDIF the IF's palette code.
    c.g.StructureToInsert = kind == 3 ? 4 : kind;
}

void ElseLine(Context& c) {
    c.g.StructureToInsert = 3;
    c.mesa.NewElementNeeded = "NO";
    c.mesa.ProcessBoxOpen = "N";
    if (CurrentKey(c).size() <= 1 && !CurrentIsOpenStructure(c, 3)) {
        Stop(c, kElseNotOpen, MsgIcon::None);
        return;
    }
    const std::string lineKey = c.store.ElementBuffer.Key.str();
    c.mesa.ElsePending = "S";
    if (!TargetEnclosing(c, 3)) {
        SelectElement(c, lineKey);
        Stop(c, kElseNotOpen, MsgIcon::None);
    }
    c.g.StructureToInsert = 3;
}

void NextLine(Context& c) {
    c.g.StructureToInsert = 9;
    c.mesa.NewElementNeeded = "NO";
    c.mesa.ProcessBoxOpen = "N";
    if (CurrentKey(c).size() <= 1 && !CurrentIsOpenStructure(c, 9)) {
        Stop(c, kForNotOpen, MsgIcon::None);
        return;
    }
    const std::string lineKey = c.store.ElementBuffer.Key.str();
    if (TargetEnclosing(c, 9)) {
        CloseForStructure(c);
    } else {
        SelectElement(c, lineKey);
        Stop(c, kForNotOpen, MsgIcon::None);
    }
    c.g.StructureToInsert = 9;
}

void Instruction(Context& c) {
    c.g.StructureToInsert = 1;
    c.mesa.NewElementNeeded = c.mesa.ProcessBoxOpen == "S" ? "NO" : "SI";
    c.mesa.ProcessBoxOpen = "S";
}

}  // namespace

void ClassifyFoxProLine(Context& c) {
    const CodeLine code(c);
    const bool labelBefore = TakeLabelLineBefore(c);
    if (TakeCommentOnlyLine(c, code, labelBefore, [&c] { Instruction(c); })) return;
    const std::string line = c.g.CurrentSourceLine;
    // A line the front end read as a statement opens nothing, whatever it begins with.
    const std::string token = c.g.CurrentLineIsStatement ? "Trabaj" : KeywordToken(c.mesa.LineClass, line);

    // An end line needs a structure above a top-level element, unless the
    // current element is itself the open structure that the line ends.
    if (token == "EN" && CurrentKey(c).size() < 2 && !CurrentIsOpenStructure(c, EndLineKind(line))) {
        Stop(c, kUnopened, MsgIcon::Exclamation);
        return;
    }
    c.mesa.LineClass = token;

    ApplyBranchClick(c);

    if (token == "IF") {
        Opener(c, 4, From(line, 3));
        c.mesa.ElsePending = "N";
    } else if (token == "WH") {
        const long p = Pos(line, "WHILE");
        Opener(c, 2, p > 0 ? From(line, p + 5) : From(line, 5));
    } else if (token == "FO") {
        Opener(c, 9, From(line, 4));
    } else if (token == "SE") {
        Opener(c, 7, "");
    } else if (token == "CA") {
        MakeOpenCaseHeadCurrent(c);
        c.g.StructureToInsert = 7;
        c.mesa.NewElementNeeded = "NO";
        c.mesa.ProcessBoxOpen = "N";
        ReleaseCaseHeadComments(c);
    } else if (token == "EN") {
        EndLine(c);
    } else if (token == "EL") {
        ElseLine(c);
    } else if (token == "NE") {
        NextLine(c);
    } else {
        Instruction(c);
        code.restoreTyped();  // the box keeps the line as typed, its comment too
    }
}

}  // namespace tz
