#pragma once
// What the program's top-level windows are to each other, and how a window is
// kept at an outer place and size while the window manager frames it.
#include <QObject>
#include <optional>
#include <functional>
#include <QRect>
#include <QSize>

class QWidget;

namespace tz::front {

// The part a top-level window plays.
enum class TopLevelRole {
    Popup,  // a menu, a list of a combo box, a tool tip: part of the window it opened from
    Box,    // a modal box the program shows: in front of everything, answered first
    Owned,  // a window that belongs to another one (the instruction editor, the project dialog ...)
    Own,    // a window of its own
};
TopLevelRole roleOf(const QWidget* top);
// The top-level widget an object belongs to: a widget's window, or the widget
// of a window (window-system input reaches a window's QWindow before any of
// its widgets).
QWidget* topLevelOf(QObject* o);

// The part of the window's screen that the window manager leaves to windows,
// its panels and taskbar aside.
QRect workArea(const QWidget* w);
// The rectangle cut to the work area, from below and from the right only (the
// window manager keeps a window's top-left corner on the screen itself).
QRect cutToWorkArea(const QWidget* w, const QRect& r);

// A window that keeps to a place of its own on the desktop: the outer frame
// the model gives it is fitted to that place before it is applied.
class PlacedWindow {
public:
    virtual ~PlacedWindow() = default;
    // The outer frame the window takes for the model's outer frame.
    virtual QRect placeOuter(const QRect& outer) const { return outer; }
    // The least height of the client area, whatever the window manager's frame takes.
    virtual int minClientHeight() const { return 0; }
    // The least width of the client area, whatever the window manager's frame takes.
    virtual int minClientWidth() const { return 0; }
};

// Keeps a top-level window's outer frame, the window manager's frame included,
// at a place and size in pixels. The client area is what the frame leaves of
// it, and the frame is known only once the window manager has framed the
// window: the outer frame is met again whenever the frame changes.
class OuterFrame : public QObject {
public:
    // `fixedSize`: the user cannot resize the window.
    OuterFrame(QWidget* window, bool fixedSize);
    void setOuter(const QRect& outer);
    // Meets the outer frame again when the window manager's frame has changed.
    void refit() { fit(); }
    // Meets the outer frame of a window again, when what its place depends on changed.
    static void refitWindow(QWidget* window);
    // Called after the window's client area has been fitted.
    void onFitted(std::function<void()> f) { fitted_ = std::move(f); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fit();
    // A window manager may carry out a place asked before it framed the
    // window, or while it was framing it, as the client area's rather than
    // the frame's (mutter, now and then): once framed, the window is checked
    // where it stands, and a place not met is asked again, twice at most, so
    // that a window manager that places windows its own way (a tiling one) is
    // not fought. A window found where asked is settled: a move after that is
    // the user's.
    void checkPlace(const std::optional<QMargins>& frame);
    QWidget* w_;
    bool fixed_;
    QRect outer_;
    QRect target_;  // the outer frame fitted to the window's own place, as last met
    QSize margins_{-1, -1};  // frame minus client, as known when the outer frame was last met
    QSize knownMargins_{-1, -1};  // the same as Qt knew it then
    bool told_ = false;  // the window manager had told the frame then
    QSize least_{-1, -1};  // the least client area the window asked then
    QRect askedClient_;  // the client area asked by the frame told, when told
    bool settled_ = false;  // the window was found where asked since the outer frame was set
    int asksAgain_ = 0;  // the places asked again since the outer frame was set
    std::function<void()> fitted_;
    bool watched_ = false;  // the window manager's frame extents are watched
};

}  // namespace tz::front
