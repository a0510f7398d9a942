#pragma once
// What the window manager running offers the program, as it tells it on the
// root window: read once, and again only when the root tells of a change (a
// window manager started or replaced, a work area set); and the frames it
// tells it puts around the program's windows, each read once and again only
// after it tells a change. The window code asks this record rather than the
// window server, and branches on what a window manager offers, not on who it
// is. Nothing here knows the window system.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tz {

// The widths of the frame a window manager draws around a window's client
// area, in the window server's pixels.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

// The frames the window manager tells (_NET_FRAME_EXTENTS) for the program's
// windows, by window id, as far as they were read: a window's is read at its
// first use, kept, and read again at the next use after the window manager
// tells a change of it (or the window is destroyed).
class ToldFrames {
public:
    // The frame told for the window, when it is known: none while the window
    // manager tells none. Nothing: not known, to be read.
    const std::optional<FrameExtents>* known(std::uint32_t window) const;
    // The frame read for the window (none: none told).
    void read(std::uint32_t window, std::optional<FrameExtents> frame);
    // The window manager told a change of the window's frame, or the window
    // is destroyed: it is read again at its next use.
    void changed(std::uint32_t window);
    std::size_t size() const { return frames_.size(); }

private:
    std::map<std::uint32_t, std::optional<FrameExtents>> frames_;
};

struct WindowManagerOffers {
    // A client redirects the root window's requests: a window manager runs,
    // whether it follows the window-system standards or not (twm).
    bool running = false;
    // It names a window of its own on the root (_NET_SUPPORTING_WM_CHECK),
    // which names itself too: it follows the window-system standards.
    bool standard = false;
    // The name it gives that window (_NET_WM_NAME).
    std::string name;
    // The standard hints it names among those it supports (_NET_SUPPORTED).
    bool frameExtents = false;   // it tells the frames it draws (_NET_FRAME_EXTENTS)
    bool restack = false;        // it takes the restack request of pagers (_NET_RESTACK_WINDOW)
    bool stackingList = false;   // it tells its stacking order (_NET_CLIENT_LIST_STACKING)
    bool hiddenState = false;    // it gives an iconified window the hidden state (_NET_WM_STATE_HIDDEN)
    bool keepAbove = false;      // it keeps a window above the others on request (_NET_WM_STATE_ABOVE)
    // It tells a work area on the root (_NET_WORKAREA).
    bool workArea = false;
    // The frames it told for the program's windows. They are kept when the
    // rest of the record is read again: each window's changes are told on
    // the window itself.
    ToldFrames frames;

    // Whether it stacks its floating windows by the keyboard focus alone: it
    // names neither a restack request nor a state that keeps a window above
    // others, so that a window the user clicks covers the others whatever
    // the program asks (a tiling window manager, i3). The program's windows
    // then keep beside each other rather than over each other.
    bool stacksByFocusAlone() const { return standard && !restack && !keepAbove; }
    // Whether it takes a raise for a request to activate the window and
    // offers no restack request either (xfwm4): the windows are stacked by
    // requests to go just above another window, which activate nothing.
    bool raisesByActivation() const { return standard && !restack; }
    // Whether it keeps a stacking list of its own, which it carries out on
    // the screen alone and brings back at its next restack, and raises a
    // window only with its owner and the windows the owner has. No standard
    // hint tells it: it is fluxbox, known by the name it gives itself, and
    // tested here alone.
    bool keepsOwnStackingList() const { return standard && name == "Fluxbox"; }
    // Whether the work area is reckoned from the panels' struts: it follows
    // the standards and tells no work area of its own (awesome keeps its bar
    // by its strut alone).
    bool workAreaByStruts() const { return standard && !workArea; }

    // The record for what the root tells: whether a window manager redirects
    // its requests, the name of the standard one (none: not standard), and
    // the standard hints it supports, by their names.
    static WindowManagerOffers from(bool running, const std::string* standardName,
                                    const std::vector<std::string>& supported, bool workAreaTold);
    // The names of the hints the record is made of, as `supported` takes them.
    static const std::vector<std::string>& hintsAsked();
};

}  // namespace tz
