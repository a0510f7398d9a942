/*
 * Converts the work files' records to and from their exact bytes, and trims the blanks that pad
 * fixed text fields. Each record's toBytes and fromBytes walk the same field list through a cursor
 * that writes or reads one field and moves past it, so the order of the fields in the chain is the
 * byte layout. The caller must supply a buffer of at least the record's Length bytes.
 */
#include "state/Records.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tz {

// Returns a view into the caller's text, so it is valid only while that text is. For "ab" followed
// by ten blanks (12 bytes), the eight-byte step compares bytes 4..11 with eight blanks and sets e
// to 4. The byte loop then brings e down to 2, and the result is "ab".
std::string_view trimmedView(std::string_view s) {
    size_t a = 0, e = s.size();
    // A fixed field's trailing blanks, eight at a time.
    for (uint64_t w; e >= 8; e -= 8) {
        std::memcpy(&w, s.data() + e - 8, 8);
        // A word that is not all blanks stops the fast step; the byte loop below finishes the
        // trailing run one character at a time.
        if (w != 0x2020202020202020ULL) break;
    }
    while (e > 0 && s[e - 1] == ' ') --e;
    while (a < e && s[a] == ' ') ++a;
    return s.substr(a, e - a);
}
std::string trimBlanks(std::string_view s) { return std::string(trimmedView(s)); }
std::string trimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return std::string(s.substr(0, e));
}

std::string NextSibling(std::string_view key) {
    std::string next(key);
    // The code is raised through unsigned char so that bytes above 127 step up the same way, for
    // example "A1" becomes "A2".
    if (!next.empty()) next.back() = static_cast<char>(static_cast<unsigned char>(next.back()) + 1);
    return next;
}

namespace {
// Sequential field cursor over a record's bytes.
struct Out {
    // The write position. It advances by the field's width after each call: N bytes for a fixed
    // text, 2 for an int16_t and 4 for a float.
    uint8_t* p;
    template <size_t N>
    Out& t(const FixedText<N>& f) { std::memcpy(p, f.b.data(), N); p += N; return *this; }
    Out& i(int16_t v) { putI16(p, v); p += 2; return *this; }
    Out& f(float v) { putF32(p, v); p += 4; return *this; }
};
struct In {
    const uint8_t* p;
    template <size_t N>
    In& t(FixedText<N>& f) { std::memcpy(f.b.data(), p, N); p += N; return *this; }
    In& i(int16_t& v) { v = getI16(p); p += 2; return *this; }
    In& f(float& v) { v = getF32(p); p += 4; return *this; }
};
}  // namespace

// Element: 55 key bytes + two floats (8) + five int16_t (10) = 73 bytes, which equals
// ElementRecord::Length.
void ElementRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).f(X).f(Y).i(Kind).i(ControlIndex).i(RecordNumber).i(Hidden).i(CaptionIndex);
}
void ElementRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).f(X).f(Y).i(Kind).i(ControlIndex).i(RecordNumber).i(Hidden).i(CaptionIndex);
}
// Process: 55 + 200 + 2 + 4 + 4 + 2 + 2 + 2 = 271 bytes. Any field added here must be added at the
// same point in fromBytes, and Length must be changed to match.
void ProcessRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).t(Text).i(Spare).f(InLine).f(OutLine).i(Width).i(Height).i(ElementRecordNumber);
}
void ProcessRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).t(Text).i(Spare).f(InLine).f(OutLine).i(Width).i(Height).i(ElementRecordNumber);
}
void ProcessTextRecord::toBytes(uint8_t* o) const { Out{o}.t(Key).t(Text).i(PieceNumber); }
void ProcessTextRecord::fromBytes(const uint8_t* o) { In{o}.t(Key).t(Text).i(PieceNumber); }
void ConditionRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).t(Condition).i(Width).i(Height).f(InLine).f(TrueLine).f(FalseLine).f(JoinLine).f(CloseY).i(
        ElementRecordNumber);
}
void ConditionRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).t(Condition).i(Width).i(Height).f(InLine).f(TrueLine).f(FalseLine).f(JoinLine).f(CloseY).i(
        ElementRecordNumber);
}
void RepeatRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).f(InLine).f(BodyLine).i(Width).i(Height).f(Spare).f(ExitLine).f(CloseLine).f(UntilY).t(
        UntilCondition).i(ElementRecordNumber);
}
void RepeatRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).f(InLine).f(BodyLine).i(Width).i(Height).f(Spare).f(ExitLine).f(CloseLine).f(UntilY).t(
        UntilCondition).i(ElementRecordNumber);
}
void TerminalRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).i(SymbolType).i(Width).i(Height).t(Title).f(InLine).f(OutLine);
}
void TerminalRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).i(SymbolType).i(Width).i(Height).t(Title).f(InLine).f(OutLine);
}
void CaseRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).t(Selector).i(BranchCount).i(Width).i(Height).f(InLine).f(OutLine).f(ExitLine).f(CloseY).i(
        ElementRecordNumber).f(NextBranchX).t(Side);
}
void CaseRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).t(Selector).i(BranchCount).i(Width).i(Height).f(InLine).f(OutLine).f(ExitLine).f(CloseY).i(
        ElementRecordNumber).f(NextBranchX).t(Side);
}
void CaseOptionRecord::toBytes(uint8_t* o) const {
    Out{o}.t(Key).t(Value).i(Closed).f(InLine).f(OutLine).f(CloseLine).i(Width).i(Height).f(CloseY).i(
        ElementRecordNumber);
}
void CaseOptionRecord::fromBytes(const uint8_t* o) {
    In{o}.t(Key).t(Value).i(Closed).f(InLine).f(OutLine).f(CloseLine).i(Width).i(Height).f(CloseY).i(
        ElementRecordNumber);
}
// The connector is the one record that does not start with its key: 4 (LineIndex) + 55 + 55 + 16 +
// 2 = 132 bytes.
void ConnectorRecord::toBytes(uint8_t* o) const {
    Out{o}.f(LineIndex).t(OwnerKey).t(NextLink).f(X1).f(Y1).f(X2).f(Y2).i(Spare);
}
void ConnectorRecord::fromBytes(const uint8_t* o) {
    In{o}.f(LineIndex).t(OwnerKey).t(NextLink).f(X1).f(Y1).f(X2).f(Y2).i(Spare);
}

}  // namespace tz
