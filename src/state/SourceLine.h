#pragma once
// The source line a conversion stands at, as its boxes name it. The conversion
// and the insertions and closes that it runs share these.
#include <string>

#include "state/Context.h"

namespace tz {

// A number as text: one leading blank when it is not negative, else the minus sign.
std::string Str(long n);

// The error box of a rejected line: prompt, Str(the line's number in the
// editor), " ........[", CurrentSourceLine, "]"; OK only; the title is the diagnosis.
void ShowLineError(Context& c, const std::string& title, MsgIcon icon, const std::string& prompt = "Error on line:");

}  // namespace tz
