#pragma once
// The nine record types of the work files, field by field, with their exact bytes.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tz {

// Puts a text into a fixed-width field: cut to n, filled out with blanks. The
// bytes 0xAB and 0xBB are the project text's field and section marks, so they
// become '<' and '>' here, the one place every text field is stored through.
template <size_t N>
struct FixedText {
    std::array<char, N> b{};  // zero bytes until something is stored

    FixedText() = default;
    FixedText(std::string_view s) { assign(s); }  // NOLINT(implicit)
    FixedText& operator=(std::string_view s) { assign(s); return *this; }
    FixedText& operator=(const std::string& s) { assign(s); return *this; }
    FixedText& operator=(const char* s) { assign(s); return *this; }

    void assign(std::string_view s) {
        size_t n = s.size() < N ? s.size() : N;
        for (size_t i = 0; i < n; ++i) {
            char c = s[i];
            if (static_cast<unsigned char>(c) == 0xAB) c = '<';
            else if (static_cast<unsigned char>(c) == 0xBB) c = '>';
            b[i] = c;
        }
        for (size_t i = n; i < N; ++i) b[i] = ' ';
    }
    // All N characters, trailing blanks included.
    std::string str() const { return std::string(b.data(), N); }
    // Leading and trailing blanks (code 32 only) removed.
    std::string trimmed() const {
        size_t s = 0, e = N;
        while (s < e && b[s] == ' ') ++s;
        while (e > s && b[e - 1] == ' ') --e;
        return std::string(b.data() + s, e - s);
    }
    static constexpr size_t width = N;
    bool operator==(const FixedText&) const = default;
};

// Trims blanks (code 32) at both ends.
std::string trimBlanks(std::string_view s);
// The same, as a view of the text given.
std::string_view trimmedView(std::string_view s);
// Trims blanks at the end only.
std::string trimRight(std::string_view s);

using KeyText = FixedText<55>;

// The key of an element's next sibling: the key with its last character's code
// raised by one, without carry ("" for an empty key). Blanks are the caller's
// to trim.
std::string NextSibling(std::string_view key);

struct ElementRecord {
    static constexpr int Length = 73;
    KeyText Key;
    float X = 0, Y = 0;
    int16_t Kind = 0, ControlIndex = 0, RecordNumber = 0, Hidden = 0, CaptionIndex = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const ElementRecord&) const = default;
};

struct ProcessRecord {
    static constexpr int Length = 271;
    KeyText Key;
    FixedText<200> Text;
    int16_t Spare = 0;
    float InLine = 0, OutLine = 0;
    int16_t Width = 0, Height = 0, ElementRecordNumber = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const ProcessRecord&) const = default;
};

struct ProcessTextRecord {
    static constexpr int Length = 257;
    KeyText Key;
    FixedText<200> Text;
    int16_t PieceNumber = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const ProcessTextRecord&) const = default;
};

struct ConditionRecord {
    static constexpr int Length = 151;
    KeyText Key;
    FixedText<70> Condition;
    int16_t Width = 0, Height = 0;
    float InLine = 0, TrueLine = 0, FalseLine = 0, JoinLine = 0, CloseY = 0;
    int16_t ElementRecordNumber = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const ConditionRecord&) const = default;
};

struct RepeatRecord {
    static constexpr int Length = 155;
    KeyText Key;
    float InLine = 0, BodyLine = 0;
    int16_t Width = 0, Height = 0;
    float Spare = 0, ExitLine = 0, CloseLine = 0, UntilY = 0;
    FixedText<70> UntilCondition;
    int16_t ElementRecordNumber = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const RepeatRecord&) const = default;
};

struct TerminalRecord {
    static constexpr int Length = 99;
    KeyText Key;
    int16_t SymbolType = 0, Width = 0, Height = 0;
    FixedText<30> Title;
    float InLine = 0, OutLine = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const TerminalRecord&) const = default;
};

struct CaseRecord {
    static constexpr int Length = 99;
    KeyText Key;
    FixedText<15> Selector;
    int16_t BranchCount = 0, Width = 0, Height = 0;
    float InLine = 0, OutLine = 0, ExitLine = 0, CloseY = 0;
    int16_t ElementRecordNumber = 0;
    float NextBranchX = 0;
    FixedText<1> Side;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const CaseRecord&) const = default;
};

struct CaseOptionRecord {
    static constexpr int Length = 109;
    KeyText Key;
    FixedText<30> Value;
    int16_t Closed = 0;
    float InLine = 0, OutLine = 0, CloseLine = 0;
    int16_t Width = 0, Height = 0;
    float CloseY = 0;
    int16_t ElementRecordNumber = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const CaseOptionRecord&) const = default;
};

struct ConnectorRecord {
    static constexpr int Length = 132;
    float LineIndex = 0;
    KeyText OwnerKey;
    KeyText NextLink;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int16_t Spare = 0;
    void toBytes(uint8_t* out) const;
    void fromBytes(const uint8_t* in);
    bool operator==(const ConnectorRecord&) const = default;
};

// Little-endian field codecs. Inline: the layout passes and lookups call
// them for every record of a chart.
inline void putI16(uint8_t* p, int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}
inline int16_t getI16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }
// A float field of a record's bytes (little-endian), written out byte by
// byte so that the compiler makes each one move on any machine.
inline void putF32(uint8_t* p, float v) {
    const uint32_t u = std::bit_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}
inline float getF32(const uint8_t* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return std::bit_cast<float>(u);
}

}  // namespace tz
