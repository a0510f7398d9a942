// The line classifier of Visual Basic source: the first word of the
// normalised line, tested at fixed positions, decides what it asks for (see
// conversion/Classifiers.h).
#include <cctype>
#include <string>

#include "closing/Closing.h"
#include "conversion/ClassifierSupport.h"
#include "conversion/Classifiers.h"

namespace tz {

using namespace conv;

namespace {

const char* const kEndNotOpen = "Try closing structure is not open";
const char* const kElseNotOpen = "Trying to open ELSE in enclosed structure or structure not open";
const char* const kForNotOpen = "Attempting to close structure FOR is not open";

// 1-based position of the keyword (upper case) in the line as a whole word
// outside its string literals; 0 when it is not there.
long KeywordPos(const std::string& line, const std::string& keyword) {
    auto nameChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    bool inString = false;
    for (size_t k = 0; k < line.size(); ++k) {
        if (line[k] == '"') inString = !inString;
        if (inString || line.compare(k, keyword.size(), keyword) != 0) continue;
        const bool before = k == 0 || !nameChar(line[k - 1]);
        const bool after = k + keyword.size() >= line.size() || !nameChar(line[k + keyword.size()]);
        if (before && after) return static_cast<long>(k) + 1;
    }
    return 0;
}

// The token of the line. An ELSEIF line shows its warning here.
std::string KeywordToken(Context& c, const std::string& cls, const std::string& line) {
    const std::string trimmed = TrimBlanks(line);
    if (cls == "IF") return Mid(line, 3, 1) == " " ? "IF" : "Trabaj";
    if (cls == "DO") {
        if (line.size() == 2) return "RE";
        // A name that begins with DO ("DoUntilDone = 1") is no DO line.
        if (Mid(line, 3, 1) != " ") return "Trabaj";
        return Pos(line, "UNTI") > 0 || Pos(line, "WHIL") > 0 ? "WH" : "Trabaj";
    }
    if (cls == "WH") return Mid(line, 3, 4) == "ILE " ? "WH" : "Trabaj";
    if (cls == "FO") return Mid(line, 3, 2) == "R " ? "FO" : "Trabaj";
    if (cls == "SE") return Mid(line, 3, 4) == "LECT" && Begins(TrimBlanks(From(line, 8)), "CASE") ? "SE" : "Trabaj";
    if (cls == "CA") return Mid(line, 3, 3) == "SE " ? "CA" : "Trabaj";
    if (cls == "EN") return Mid(line, 3, 2) == "D " ? "EN" : "Trabaj";
    if (cls == "EL") {
        if (line.size() == 4) return Mid(line, 3, 2) == "SE" ? "EL" : "Trabaj";
        if (line.size() > 4 && (Mid(line, 3, 3) == "SE'" || Mid(line, 3, 3) == "SE ")) return "EL";
        if (Mid(line, 3, 4) == "SEIF")
            c.host.messageBox("ELSEIF structure is not supported. Use IF-ELSE-ENDIF", "Warning", MsgButtons::OK,
                              MsgIcon::Exclamation);
        return "Trabaj";
    }
    if (cls == "LO") {
        if (trimmed == "LOOP") return "LO";
        // LOOP as a word: "LoopCount = While1" is a statement.
        return Mid(line, 3, 3) == "OP " && (Pos(line, "UNTI", 4) > 0 || Pos(line, "WHIL", 4) > 0) ? "LO" : "Trabaj";
    }
    if (cls == "NE") {
        if (line.size() == 4) return Mid(line, 3, 2) == "XT" ? "NE" : "Trabaj";
        return line.size() > 4 && Begins(trimmed, "NEXT ") ? "NE" : "Trabaj";
    }
    if (cls == "WE") return trimmed == "WEND" || Begins(trimmed, "WEND ") ? "LO" : "Trabaj";
    return "Trabaj";
}

// True when the current element is itself the open structure that this END
// line closes (END SELECT, END IF, END WHILE).
bool EndTargetsCurrent(Context& c, const std::string& line) {
    const std::string first5 = Left(line, 5);
    if (first5 == "END S") return CurrentIsOpenStructure(c, 7);
    if (first5 == "END I") return CurrentIsOpenStructure(c, 3);
    if (first5 == "END W") return CurrentIsOpenStructure(c, 4) || (Holds(line, "LOOP") && CurrentIsOpenStructure(c, 5));
    return false;
}

void Stop(Context& c, const char* title, MsgIcon icon) {
    ShowLineError(c, title, icon);
    StopConversion(c);
}

void Opener(Context& c, int structure) {
    c.g.StructureToInsert = structure;
    c.mesa.NewElementNeeded = "SI";
    c.mesa.ProcessBoxOpen = "N";
}

void Instruction(Context& c) {
    c.g.StructureToInsert = 1;
    c.mesa.NewElementNeeded = c.mesa.ProcessBoxOpen == "S" ? "NO" : "SI";
    c.mesa.ProcessBoxOpen = "S";
}

void Closed(Context& c) {
    c.mesa.NewElementNeeded = "NO";
    c.mesa.ProcessBoxOpen = "N";
}

void IfLine(Context& c, const std::string& line) {
    Opener(c, 4);
    // THEN as a word outside literals: "If s = \"Then\" Then", "If IsThenable Then".
    const long p = KeywordPos(line, "THEN");
    if (p > 0) {
        c.mesa.ConditionText = Mid(line, 3, p - 3);
    } else {
        // A warning only: the IF is still built, with a three-character condition.
        c.host.messageBox("Error on line:" + Str(c.g.EditorLine()) + " ........[" + line + "] ..continue",
                          "Add (THEN) at the end of instruction.", MsgButtons::OK, MsgIcon::None);
        c.mesa.ConditionText = Mid(line, 3, 3);
    }
    c.mesa.ElsePending = "N";
}

void EndLine(Context& c, const std::string& line) {
    const std::string first5 = Left(line, 5);
    if (first5 == "END S") {
        if (TargetEnclosing(c, 7)) CloseCaseStructure(c);
        else ShowNotFoundBox(c);
        c.g.StructureToInsert = 7;
    } else if (first5 == "END I") {
        if (TargetEnclosing(c, 3)) CloseIfStructure(c);
        else ShowNotFoundBox(c);
        c.g.StructureToInsert = 4;
    } else if (first5 == "END W") {
        if (!TargetEnclosingLoop(c)) ShowNotFoundBox(c);
        c.g.StructureToInsert = 2;
    } else {
        Instruction(c);
        return;
    }
    Closed(c);
}

void ElseLine(Context& c) {
    if (CurrentKey(c).size() <= 1 && !CurrentIsOpenStructure(c, 3)) {
        Stop(c, kElseNotOpen, MsgIcon::None);
        return;
    }
    c.g.StructureToInsert = 3;
    c.mesa.ElsePending = "S";
    const std::string lineKey = c.store.ElementBuffer.Key.str();
    if (!TargetEnclosing(c, 3)) {
        ShowLineError(c, kElseNotOpen, MsgIcon::None);
        c.g.ConversionFailed = "SI";
        SelectElement(c, lineKey);
        c.g.Converting = "NO";
    }
    Closed(c);
}

void LoopLine(Context& c, const std::string& line) {
    bool found;
    if (line.size() == 4) {
        found = TargetEnclosingLoop(c);
    } else {
        found = TargetEnclosing(c, 5);
    }
    if (!found) ShowNotFoundBox(c);
    Closed(c);
    c.g.StructureToInsert = 2;
}

void NextLine(Context& c) {
    const std::string lineKey = c.store.ElementBuffer.Key.str();
    if (TargetEnclosing(c, 9)) {
        CloseForStructure(c);
        c.g.StructureToInsert = 9;
        Closed(c);
        return;
    }
    SelectElement(c, lineKey);
    c.g.StructureToInsert = 9;
    Stop(c, kForNotOpen, MsgIcon::None);
}

// The line's request, or its closing done.
void ClassifyCode(Context& c) {
    const CodeLine code(c);
    const bool labelBefore = TakeLabelLineBefore(c);
    if (TakeCommentOnlyLine(c, code, labelBefore, [&c] { Instruction(c); })) return;
    const std::string line = c.g.CurrentSourceLine;
    // A line the front end read as a statement opens nothing, whatever it begins with.
    const std::string token = c.g.CurrentLineIsStatement ? "Trabaj" : KeywordToken(c, c.mesa.LineClass, line);

    // An END line from the start symbol (or any top-level element) has nothing
    // above it to close, unless that element is itself the open structure it ends.
    if (token == "EN" && CurrentKey(c).size() < 2 && !EndTargetsCurrent(c, line)) {
        Stop(c, kEndNotOpen, MsgIcon::Exclamation);
        return;
    }
    c.mesa.LineClass = token;

    ApplyBranchClick(c);

    if (token == "IF") {
        IfLine(c, line);
    } else if (token == "WH") {
        Opener(c, 2);
        c.mesa.ConditionText = From(line, Pos(line, "WHIL") + 5);
    } else if (token == "RE") {
        Opener(c, 3);
    } else if (token == "FO") {
        Opener(c, 9);
        c.mesa.ConditionText = TrimBlanks(From(line, 4));
    } else if (token == "SE") {
        Opener(c, 7);
        c.mesa.ConditionText = From(line, Pos(line, "CASE") + 4);
    } else if (token == "CA") {
        MakeOpenCaseHeadCurrent(c);
        c.g.StructureToInsert = 7;
        Closed(c);
        ReleaseCaseHeadComments(c);
    } else if (token == "EN") {
        EndLine(c, line);
    } else if (token == "EL") {
        ElseLine(c);
    } else if (token == "LO") {
        LoopLine(c, line);
    } else if (token == "NE") {
        NextLine(c);
    } else {
        Instruction(c);
        code.restoreTyped();  // the box keeps the line as typed, its comment too
    }
}

}  // namespace

void ClassifyVisualBasicLine(Context& c) {
    ClassifyCode(c);
    FitUntilCaption(c);
}

}  // namespace tz
