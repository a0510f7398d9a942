#pragma once
// The faces the windows name and where this desktop lacks them: each name is
// mapped, program-wide, to a free face of like widths and heights.
#include <QStringList>

class QComboBox;

namespace tz::front {

// Maps the windows' face names to the stand-ins and makes the windows' own
// face the application's font. Call once, after the application object exists.
void useWindowFonts();

// The names the windows use whose faces the program maps.
QStringList mappedFontNames();

// A combo box narrower than the desktop's style expects: a slim arrow leaves
// its text the room the design gave it.
void useSlimArrow(QComboBox* box);

}  // namespace tz::front
