#pragma once
// The pictures of the help pages, the About box and the tutorial, drawn by code.
#include <QImage>
#include <QSize>

#include "help/Help.h"
#include "state/HelpState.h"

#include <QFont>

namespace tz::art {

// A font of the design by its name and size in points; where the named face is
// missing, a face of like width stands in.
QFont designFont(const char* name, double points, bool bold = false, bool italic = false);

// A help picture at the given size in pixels.
QImage helpPicture(HelpArt art, QSize size);

// The tutorial window's background: the main screen with an empty canvas (640 x 480).
QImage tutorialBackground();
// The design picture of a tutorial picture box at the given size in pixels.
QImage tutorialPicture(TutorialControl t, QSize size);
// The picture on which the tutorial prints the condition ("acondic.bmp").
QImage conditionDialogPicture();

}  // namespace tz::art
