#pragma once
// The project text: all eleven work files in one byte stream of items.
// An item is the tag 08 00, a 16-bit little-endian length L and L text bytes.
// A record item is the record mark followed by each field's text and the field
// end mark 0xAB; a section ends with the item holding 0xBB alone.
// One table drives both the writer and the reader, so the two cannot disagree.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/WorkFiles.h"

namespace tz {

inline constexpr char kFieldEnd = static_cast<char>(0xAB);
inline constexpr char kSectionEnd = static_cast<char>(0xBB);
inline constexpr uint16_t kItemTag = 8;

enum class FieldType : uint8_t { Text, Int16, Float };

struct FieldSpec {
    FieldType type;
    uint16_t offset;  // byte offset inside the record
    uint16_t width;   // bytes (text fields only)
    // Process texts keep their leading blanks (indentation, and a text split
    // across pieces); every other text loses blanks at both ends.
    bool keepLeadingBlanks = false;
};

struct SectionLayout {
    FileNo file;
    char mark;  // "*", or "." for the connector lines
    uint8_t fieldCount;
    std::array<FieldSpec, 12> fields;
};

// The eleven sections in the order they stand in a project text.
extern const std::array<SectionLayout, 11> kProjectSections;

// Number texts, the same whatever the process locale.
std::string FormatInt16(int16_t v);
// At most 7 significant digits, no trailing zeros, no "0" before the point
// (".5", "-.25"), exponent form from 1E+07 on ("1.234568E+07").
std::string FormatFloat(float v);

// The text of one field of a record's bytes.
void AppendFieldText(std::string& out, const FieldSpec& f, const uint8_t* record);
// A whole record item (header included) of a record's bytes.
void AppendRecordItem(std::string& out, const SectionLayout& s, const uint8_t* record);
// Room enough for any record item of any section.
inline constexpr size_t kRecordItemRoom = 512;
// The same item written at `out`, which has kRecordItemRoom bytes of room;
// the end of what was written.
char* WriteRecordItem(char* out, const SectionLayout& s, const uint8_t* record);
void AppendSectionEndItem(std::string& out);

// The project text of everything the work files hold, read straight from the
// files' bytes; neither buffers nor positions change.
std::string BuildProjectText(const WorkFiles& w);

}  // namespace tz

namespace tz {

// --- Reading ---

// The records of a project text, per section (in the order of kProjectSections),
// each section's records back to back as the work file holds them.
struct ParsedProject {
    std::array<std::string, 11> sections;
    long recordCount(size_t section) const;
};

// Reads a project text as a whole and checks it: item headers, lengths within
// the text, eleven section ends (the text may end right after the last record
// of section 11), field counts, no section mark inside a record, integers within
// 16 bits, floats within single precision, every X and Y within the farthest
// reach of a chart (store/ChartExtent.h), a first element that is the start
// symbol, and image and caption indices the scene can take. Bytes after the
// eleventh section end are ignored. False (and `out` unusable) when the text
// fails any check.
bool ParseProjectText(std::string_view text, ParsedProject& out);
// The checks ParseProjectText makes of the records once every item has been
// read: the start symbol, kinds and record numbers, the keys' tree, the
// coordinates and the line fields.
bool ParsedProjectHoldsChart(const ParsedProject& p);

// The numeric value of a field text: blanks, tabs and line feeds are skipped
// wherever they stand; then a sign, digits, a "." with digits and an exponent
// ("E+07"); reading stops at the first character that cannot continue the
// number; no number at all reads 0. False when the value is beyond a double.
bool ReadNumber(std::string_view text, double& value);

}  // namespace tz
