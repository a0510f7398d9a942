#pragma once
// Where the fields the loading reads most lie in a record's bytes, so that the
// checks of a project text and the loading of a large chart read one field
// without decoding a whole record (state/Records.cpp writes the fields in this
// order; a test holds the two together).
#include <cstddef>

namespace tz::bytes {

namespace element {  // ElementRecord
inline constexpr size_t X = 55, Y = 59, Kind = 63, ControlIndex = 65, RecordNumber = 67, Hidden = 69,
                        CaptionIndex = 71;
}
namespace condition {  // ConditionRecord: IF, WHILE and FOR
inline constexpr size_t Condition = 55, InLine = 129, TrueLine = 133, FalseLine = 137, JoinLine = 141,
                        CloseY = 145;
}
namespace repeat {  // RepeatRecord
inline constexpr size_t InLine = 55, BodyLine = 59, ExitLine = 71, CloseLine = 75, UntilY = 79;
}
namespace process {  // ProcessRecord
inline constexpr size_t InLine = 257, OutLine = 261;
}
namespace terminal {  // TerminalRecord
inline constexpr size_t SymbolType = 55, InLine = 91, OutLine = 95;
}
namespace caseHead {  // CaseRecord
inline constexpr size_t BranchCount = 70, InLine = 76, OutLine = 80, ExitLine = 84, CloseY = 88, NextBranchX = 94;
}
namespace option {  // CaseOptionRecord
inline constexpr size_t InLine = 87, OutLine = 91, CloseLine = 95, Width = 99, CloseY = 103,
                        ElementRecordNumber = 107;
}
namespace line {  // ConnectorRecord
inline constexpr size_t LineIndex = 0, OwnerKey = 4, NextLink = 59, X1 = 114, Y1 = 118, X2 = 122, Y2 = 126;
}

}  // namespace tz::bytes
