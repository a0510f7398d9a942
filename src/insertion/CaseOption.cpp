// A new option of an open CASE head: its caption, image, label, records and the
// three or four connector lines from the head down to the option's first element.
#include "insertion/CaseOption.h"

#include <string>
#include <string_view>

#include "insertion/BranchWidening.h"
#include "insertion/CaseHead.h"
#include "state/SourceCode.h"
#include "store/Queries.h"

namespace tz {

using namespace room;

namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string upper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

// From character `from` (0-based) up to the first colon, not including it; to
// the end of the line when the colon is missing or lies before `from`.
std::string upToColon(const std::string& s, size_t from) {
    if (from >= s.size()) return "";
    const size_t colon = s.find(':');
    if (colon == std::string::npos || colon < from) return s.substr(from);
    return s.substr(from, colon - from);
}

// As upToColon, for a Java or PHP label: the colon that ends it is neither
// half of a scope operator ("Foo::BAR") nor inside a quoted string.
std::string upToLabelColon(const std::string& s, size_t from) {
    if (from >= s.size()) return "";
    char quote = 0;
    for (size_t i = from; i < s.size(); ++i) {
        const char ch = s[i];
        if (quote) {
            if (ch == '\\') ++i;
            else if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == ':') {
            if (i + 1 < s.size() && s[i + 1] == ':') {
                ++i;
                continue;
            }
            return s.substr(from, i - from);
        }
    }
    return s.substr(from);
}

std::string from(const std::string& s, size_t pos) { return pos < s.size() ? s.substr(pos) : std::string(); }

// A label of FoxPro, Visual Basic or Pascal as code: a comment after it names
// no option. The line is taken to begin in code, as a label's line does.
std::string labelCode(const Context& c, const std::string& line) {
    LineLanguage language;
    switch (c.g.TargetLanguage) {
        case 1: language = LineLanguage::Pascal; break;
        case 2: language = LineLanguage::FoxPro; break;
        case 3: language = LineLanguage::VisualBasic; break;
        default: return line;
    }
    OpenComment open = OpenComment::None;
    std::string code = LineWithoutComments(line, language, open);
    if (code != line) code.erase(code.find_last_not_of(" \t") + 1);
    return code;
}

std::string sourceLine(const Context& c, int i) {
    const auto& lines = c.g.SourceLines;
    return i >= 0 && static_cast<size_t>(i) < lines.size() ? labelCode(c, lines[static_cast<size_t>(i)]) : std::string();
}

void appendLine(Context& c, double x1, double y1, double x2, double y2, const std::string& owner,
                const std::string& next) {
    c.store.appendConnector(c.scene.AddLine(x1, y1, x2, y2), x1, y1, x2, y2, owner, next);
}

}  // namespace

std::string CaseOptionCaption(Context& c, int option) {
    const int i = c.g.SourceLineIndex;
    if (c.g.Converting != "SI" || i <= 0) return "Ask " + std::to_string(option);

    const std::string P = sourceLine(c, i - 1);
    const std::string C = sourceLine(c, i);
    c.g.StripInput = C;
    c.g.StripResult = C;
    const int language = c.g.TargetLanguage;
    // Only Pascal writes a BEGIN between a label and its statements; in every
    // other language BEGIN on the label line is part of the label.
    if (language != 1 || upper(P).find("BEGIN") == std::string::npos) {
        if (language == 4 || language == 5) {
            if (startsWith(C, "DEFA") || startsWith(C, "CASE"))
                return startsWith(C, "DEFAULT") ? std::string("DEFAULT") : upToLabelColon(C, 4);
            return startsWith(P, "CASE") ? upToLabelColon(P, 4) : std::string("DEFAULT");
        }
        if (language == 1) {
            if (startsWith(C, "ELSE")) return "ELSE";
            if (C.find(':') == std::string::npos) {
                c.g.QueuedLine1 = "END;";
                return C;
            }
            return upToColon(C, 0);
        }
        // The label line names the option; it is the current line itself when
        // the option begins with lines the label queued (comments held for it).
        const std::string T = trimBlanks(C);
        const bool labelHere = startsWith(T, "CASE ") || (language == 2 && (T == "OTHERWISE" || T == "OTHE"));
        const std::string label = labelHere ? T : trimBlanks(P);
        // A FoxPro OTHERWISE label names its option in full.
        if (language == 2 && startsWith(label, "OTHE")) return "OTHERWISE";
        return from(label, 4);
    }
    if (i == 1) {
        c.g.StripInput = P;
        extraeiren(c);
        std::string caption = c.g.StripResult;
        c.g.StripInput = C;
        c.g.StripResult = C;
        return caption;
    }
    const std::string Q = sourceLine(c, i - 2);
    return startsWith(Q, "ELSE") ? std::string("ELSE") : upToColon(Q, 0);
}

void AddCaseOption(Context& c) {
    auto& m = c.mesa;
    auto& s = c.store;
    auto& sc = c.scene;
    CaseRecord& cr = s.CaseBuffer;
    const std::string caseKey = Trim(s.ElementBuffer.Key.str());
    const double x = s.ElementBuffer.X;
    const double y = s.ElementBuffer.Y;
    const double h = cr.Height;
    const double nx = m.NewElementX;
    const long caseRecord = s.ElementBuffer.RecordNumber;
    const int option = cr.BranchCount + 1;
    // Worked out before anything is created, so that no half-made option remains.
    const std::string caption = CaseOptionCaption(c, option);

    m.OptionAdded = 1;
    cr.BranchCount = static_cast<int16_t>(option);
    s.put(F_CASOG, caseRecord);
    if (option == 1) {
        const int stub = sc.LINEASCount + 1;
        cr.OutLine = static_cast<float>(stub);
        s.put(F_CASOG, caseRecord);
        appendLine(c, x, y + h, x, y + h + 50, caseKey, Linked(stub + 1));
    }
    const int cross = sc.LINEASCount + 1;
    appendLine(c, x, y + h + 50, nx, y + h + 50, Linked(cr.OutLine), Linked(cross + 1));
    appendLine(c, nx, y + h + 50, nx, y + h + 150, Linked(cross), Linked(cross + 2));

    const int k = ++sc.OPCIONCount;
    sc.Load(sc.OPCION, k);
    Control& image = sc.OPCION[k];
    image.Top = y + h + 150;
    image.Left = nx - 250;
    image.Visible = true;
    sc.BringToFront(image);

    const int t = ++sc.TEXTOCount;
    sc.Load(sc.TEXTO, t);
    Control& label = sc.TEXTO[t];
    label.Top = image.Top + 50;
    label.Left = image.Left + 50;
    label.Visible = true;
    sc.BringToFront(label);
    label.Height = 250;
    label.Width = 400;
    label.Text = caption;

    const std::string optionKey = OptionKeyOf(caseKey, option);
    ElementRecord& e = s.ElementBuffer;
    e.Key = optionKey;
    e.X = static_cast<float>(nx - 250);
    e.Y = static_cast<float>(y + h + 150);
    e.Kind = 8;
    e.ControlIndex = static_cast<int16_t>(k);
    e.RecordNumber = static_cast<int16_t>(s.recordCount(F_CASOE) + 1);
    e.Hidden = 0;
    e.CaptionIndex = static_cast<int16_t>(t);
    const long optionElementRecord = s.recordCount(F_GENER) + 1;
    s.append(F_GENER);

    CaseOptionRecord& o = s.CaseOptionBuffer;
    o.Key = optionKey;
    o.Value = caption;  // the caption, cut to the field, in every language
    o.Closed = 0;
    o.InLine = static_cast<float>(cross + 1);
    o.OutLine = static_cast<float>(cross + 2);
    o.CloseLine = 0;
    o.Width = 500;
    o.Height = 500;
    o.CloseY = 0;
    o.ElementRecordNumber = static_cast<int16_t>(optionElementRecord);
    s.append(F_CASOE);

    appendLine(c, nx, e.Y + o.Height, nx, e.Y + 700, optionKey, optionKey + "1");
    e.Key = optionKey + "1";
}

}  // namespace tz
