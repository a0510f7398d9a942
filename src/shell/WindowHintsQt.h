#pragma once
// What the program tells an X11 window manager about a window beyond what Qt's
// window flags can say.
class QWidget;

namespace tz::front {

// The window can be minimised, by the program and by the window manager's own
// lists and keys, though it shows no minimise button: Qt ties the two
// together, and a window manager that honours the Motif hints refuses to
// iconify a window whose hints leave minimising out. Applied every time the
// window is shown, before the window manager maps it. Does nothing on other
// window systems.
void AllowMinimiseWithoutButton(QWidget* window);

}  // namespace tz::front
