// The code generator's walk: the element keys in reading order, compared with
// their neighbours to go down into structures, stay on a level or come back up.
#include <algorithm>
#include <string_view>

#include "codegen/CodeGen.h"
#include "codegen/CodeTexts.h"
#include "store/KeyOrder.h"
#include "store/RecordBytes.h"

namespace tz {

namespace {

using codegen::Closing;
using codegen::Form;

constexpr int kProcess = 2, kIf = 3, kWhile = 4, kRepeat = 5, kTerminal = 6, kCase = 7, kOption = 8, kFor = 9;

bool isStructure(int kind) {
    return kind == kIf || kind == kWhile || kind == kRepeat || kind == kCase || kind == kFor;
}

// The key the element before this one on its level would have: the last
// character's code lowered by one, without borrow.
std::string predecessorKey(const std::string& key) {
    std::string p = key;
    if (!p.empty()) p.back() = static_cast<char>(static_cast<unsigned char>(p.back()) - 1);
    return p;
}

std::string dropLast(const std::string& s, size_t n = 1) { return s.size() > n ? s.substr(0, s.size() - n) : ""; }

class Walk {
public:
    explicit Walk(Context& c)
        : c_(c),
          s_(c.store),
          lang_(c.g.TargetLanguage),
          out_(c.menupri.listacod.items),
          trail_(c.store),
          index_(static_cast<size_t>(c.store.recordCount(F_GENER))),
          current_(c.store.ElementBuffer) {}

    void run();

private:
    // Reads the element with this key (the element the walk stands on); false
    // when no element has it. The walk reads the records in place and leaves
    // the buffers at the end as reads one by one would.
    bool scan(std::string_view key) {
        const long r = index_.at(key);
        if (r == 0) return false;
        read(r);
        return true;
    }
    void read(long r) {
        if (const uint8_t* bytes = trail_.read(F_GENER, r)) current_.fromBytes(bytes);
    }
    // The structure's closing value, its kind record read into the kind's buffer.
    float closingValue(const ElementRecord& e);
    std::string caption(const ElementRecord& e) const {
        const ControlArray& a = c_.scene.TEXTO;
        return a.IsLoaded(e.CaptionIndex) ? trimBlanks(a[e.CaptionIndex].Text) : std::string();
    }
    const std::string& instructionText(const ElementRecord& e) const {
        static const std::string none;
        const ControlArray& a = c_.scene.cajatexto;
        return a.IsLoaded(e.CaptionIndex) ? a[e.CaptionIndex].Text : none;
    }

    void collectSortedKeys();
    void emitElementOpening(Form form);
    void emitStructureClosing();
    void closeFinishedLevels(size_t currentLength);
    void closeTrailingStructures();

    Context& c_;
    WorkFiles& s_;
    const int lang_;
    std::vector<std::string>& out_;
    ReadTrail trail_;
    std::vector<std::string_view> keys_;  // trimmed, in reading order
    FirstRecordByKey index_;              // trimmed key -> first record holding it
    ElementRecord current_;               // the element read last
    std::string previous_;
};

float Walk::closingValue(const ElementRecord& e) {
    const FileNo f = static_cast<FileNo>(kindFile(e.Kind));
    // A record number that names no record counts as an open structure.
    const uint8_t* r = f == 0 ? nullptr : trail_.read(f, e.RecordNumber);
    if (!r) return 0;
    switch (e.Kind) {
        case kIf:
        case kWhile:
        case kFor: return getF32(r + bytes::condition::CloseY);
        case kRepeat: return getF32(r + bytes::repeat::UntilY);
        case kCase: return getF32(r + bytes::caseHead::CloseY);
        case kOption: return getF32(r + bytes::option::CloseY);
        default: return 0;
    }
}

void Walk::collectSortedKeys() {
    const long n = s_.recordCount(F_GENER);
    std::vector<const char*> stored;
    stored.reserve(static_cast<size_t>(n));
    for (long r = 1; r <= n; ++r) {
        const char* key = reinterpret_cast<const char*>(s_.peek(F_GENER, r));
        const std::string_view k = TrimmedView(std::string_view(key, KeyText::width));
        if (k.empty()) continue;
        index_.add(k, r);  // a scan from record 1 finds the first holder
        stored.push_back(key);
    }
    // By character code, as stored: the blank sorts below every key character,
    // so a key comes before every longer key that begins with it.
    std::stable_sort(stored.begin(), stored.end(), KeyFieldLess{});
    keys_.reserve(stored.size());
    for (const char* k : stored) keys_.push_back(TrimmedView(std::string_view(k, KeyText::width)));
    read(1);
}

void Walk::emitElementOpening(Form form) {
    const ElementRecord& e = current_;
    switch (e.Kind) {
        case kProcess: codegen::ProcessLines(lang_, instructionText(e), out_); break;
        case kIf:
        case kWhile:
        case kRepeat:
        case kCase:
        case kOption:
        case kFor: codegen::OpeningLines(lang_, e.Kind, form, caption(e), out_); break;
        case kTerminal: {
            // The end symbol; a symbol of type 2 stands for a "Begin".
            const uint8_t* r = trail_.read(F_INIFI, e.RecordNumber);
            if (r && getI16(r + bytes::terminal::SymbolType) == 2) out_.push_back("Begin");
            else codegen::ProgramEndLines(lang_, out_);
            break;
        }
        default: break;
    }
}

void Walk::emitStructureClosing() {
    const ElementRecord e = current_;
    Closing which;
    switch (e.Kind) {
        case kIf: which = Closing::EndIfAtElement; break;
        case kWhile: which = Closing::WhileEnd; break;
        case kRepeat: which = Closing::Until; break;
        case kCase: which = Closing::CaseEnd; break;
        case kOption: which = Closing::BranchEnd; break;
        case kFor: which = Closing::ForEnd; break;
        default: return;
    }
    if (closingValue(e) > 0) codegen::ClosingLines(lang_, which, caption(e), out_);
    else out_.push_back(codegen::kOpenMarker);
}

void Walk::closeFinishedLevels(size_t currentLength) {
    while (previous_.size() > currentLength) {
        const std::string p = dropLast(previous_);
        if (scan(p)) {
            emitStructureClosing();
            previous_ = p;
            continue;
        }
        // No element has the key of an IF side level. The IF has an else side
        // when its first element exists.
        const std::string q = dropLast(p) + "21";
        if (scan(q)) {
            codegen::ClosingLines(lang_, Closing::EndIfAtSide, "", out_);
            previous_ = dropLast(q, 2);
        } else {
            previous_ = dropLast(p) + "2";  // next turn reaches the IF itself
        }
    }
}

void Walk::closeTrailingStructures() {
    int16_t& found = c_.menupri.MenuKeyFound;
    bool due = false;  // trailing closings are due
    found = 1;
    ElementRecord stop = current_;
    if (isStructure(stop.Kind) && closingValue(stop) == 0) {
        due = true;
    } else if (stop.Key.trimmed().size() > 1) {
        while (!due) {
            std::string a = dropLast(current_.Key.trimmed());
            bool hit = scan(a);
            if (!hit && a.size() > 1) {
                a = dropLast(a);
                hit = scan(a);
            }
            found = hit ? 1 : 0;
            if (!hit) break;
            const ElementRecord e = current_;
            if ((isStructure(e.Kind) && closingValue(e) == 0) || e.Key.trimmed().size() == 1) {
                due = true;
                stop = e;
            }
        }
    }
    if (!due) return;

    const size_t stopLength = stop.Key.trimmed().size();
    std::string k = previous_;
    while (k.size() > stopLength) {
        k = dropLast(k);
        const bool hit = scan(k);
        found = hit ? 1 : 0;
        if (!hit) continue;
        const ElementRecord e = current_;
        if (e.Kind == kOption) {
            codegen::ClosingLines(lang_, Closing::BranchEnd, "", out_);
            continue;
        }
        if (!isStructure(e.Kind) || !(closingValue(e) > 0)) continue;
        Closing which = Closing::EndIfAtElement;
        if (e.Kind == kWhile) which = Closing::WhileEnd;
        else if (e.Kind == kRepeat) which = Closing::Until;
        else if (e.Kind == kCase) which = Closing::CaseEnd;
        else if (e.Kind == kFor) which = Closing::ForEndTrailing;
        codegen::ClosingLines(lang_, which, caption(e), out_);
    }
}

void Walk::run() {
    // The language's logo and name, and the window as high as the screen.
    if (lang_ >= Delphi && lang_ <= Php) {
        c_.menupri.ilenguajePicture = LanguageLogoFile(lang_);
        c_.menupri.tlenguajeCaption = LanguageCaption(lang_);
    }
    c_.menupri.window.Height = c_.host.screenHeightTwips();
    const long saved = s_.position(F_GENER) - 1;
    const ElementRecord entryBuffer = s_.ElementBuffer;

    collectSortedKeys();
    c_.menupri.listacod.Clear();
    c_.menupri.LISTA2.Clear();
    // The start symbol is not walked: the header stands for it.
    if (!keys_.empty()) previous_ = keys_.front();
    codegen::HeaderLines(lang_, c_.scene.TEXTO[0].Text, out_);

    for (size_t i = 1; i < keys_.size(); ++i) {
        const std::string cur(keys_[i]);
        const size_t l = cur.size();
        if (l > previous_.size()) {
            // Down into a structure. A first element whose key ends in "21" with
            // no element at the level above begins an IF's else side behind an
            // empty true side.
            if (l >= 2 && cur.compare(l - 2, 2, "21") == 0 && !scan(dropLast(cur)))
                codegen::ElseLines(lang_, Form::Descent, out_);
            scan(cur);
            emitElementOpening(Form::Descent);
        } else if (l == previous_.size()) {
            // Same level: a gap in the keys is the passage from the true side to the else side.
            if (predecessorKey(cur) != previous_) codegen::ElseLines(lang_, Form::Sibling, out_);
            scan(cur);
            emitElementOpening(Form::Sibling);
        } else {
            closeFinishedLevels(l);
            if (predecessorKey(cur) != previous_ && l >= 2 && cur[l - 2] == '2')
                codegen::ElseLines(lang_, Form::Ascent, out_);
            scan(cur);
            emitElementOpening(Form::Ascent);
        }
        previous_ = cur;
    }
    closeTrailingStructures();
    trail_.settle();

    // The element that was current at entry is current again.
    if (saved >= 1 && saved <= s_.recordCount(F_GENER)) {
        s_.get(F_GENER, saved);
    } else {
        s_.ElementBuffer = entryBuffer;
        s_.setPosition(F_GENER, saved + 1);
    }
}

}  // namespace

void GenerateCode(Context& c) {
    // A conversion run uses the shared buffers and the language: leave them alone.
    if (c.g.Converting == "SI") return;
    Walk(c).run();
}

}  // namespace tz
