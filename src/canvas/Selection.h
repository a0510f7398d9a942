#pragma once
// Selecting an element by its image on the canvas, and closing a structure with
// a right-button press on its symbol (through the context's requests: the
// closes live above the canvas model).
#include "state/Context.h"

namespace tz {

// The image arrays of the element scene.
enum class ImageArray { INICIO, trabajo, si, mientras, ini_repe, repite, casos, OPCION, POR };
enum class ImageEvent { Click, MouseDown, DragOver };

// Mouse buttons, as a mask: a press with the right button alone is 2.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

ControlArray& ImageArrayOf(Scene& s, ImageArray a);
int ElementKindOf(ImageArray a);  // 6 for INICIO, 5 for ini_repe and repite, ...

// One event of an element image with its index (and, for a press, the button).
// Frames the image, loads the element's record into ElementBuffer (the file
// positioned after it) and its kind record into its buffer, closes the
// structure on a right-button press where the image has a close, and may bring
// UTILES to the front. An event the image does not answer does nothing and
// returns false. When no record matches, the previous selection, marker and
// file positions are restored and nothing else happens.
bool SelectElement(Context& c, ImageArray array, ImageEvent event, int index, int button = kLeftButton);

}  // namespace tz
