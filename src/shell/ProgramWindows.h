#pragma once
// Every window the program opens, as the window policy knows it: what it is,
// the window it belongs to, its name in the model's window order, and whether
// the program shows it. From these and the model's order it tells which
// windows are the program's own and the order they stand in, front last. The
// front feeds in each window it shows, hides or destroys; nothing here knows
// the toolkit.
#include <optional>
#include <string>
#include <vector>

namespace tz {

class ProgramWindows {
public:
    // A top-level window, by identity only. A destroyed window must be
    // forgotten before its address can name another window.
    using Window = const void*;

    enum class Kind {
        Main,    // the main window (the strip of menus)
        Tool,    // the tool window, which belongs to the canvas window
        Canvas,  // the canvas window
        Owned,   // belongs to another window: the instruction editor, the project
                 // dialog, a help page, the conversion's source text and processed lines
        Box,     // a modal box: in front of everything, answered first
        Own,     // a window of its own the user opened (the tutorial)
    };

    // The program shows the window, as what it is now (a window may be shown
    // again as another kind: a dialog shown modal).
    void shown(Window w, Kind kind, Window owner, const std::string& name);
    // The program hides the window (it is kept, not shown).
    void hidden(Window w);
    // The window is destroyed.
    void forget(Window w);

    bool isShown(Window w) const;
    // What the window was last shown as; none for a window never shown.
    std::optional<Kind> kind(Window w) const;
    // One of the three windows, or a window or box that belongs, through its
    // owners, to one of them.
    bool belongsToProgram(Window w) const;
    // The shown windows and boxes other than the three that belong to a shown
    // window, in the order they were first shown.
    std::vector<Window> shownOwned() const;
    // The shown windows other than the three that belong to the program.
    std::vector<Window> shownBelonging() const;
    // The main, tool and canvas windows the program shows.
    std::vector<Window> shownThree() const;
    // The shown windows, back to front, as the program stacks them. The
    // model's order (front first) names them; with `strip`, the main window
    // stands in front of the tool and canvas windows whichever was clicked
    // last, so that its menus stay in sight. The tool window stands in front
    // of the canvas window it belongs to; the owned windows and boxes stand in
    // front of them all, then the windows of their own the user opened, and
    // the modal box `activeBox` (none: no box) in front of everything.
    std::vector<Window> stackingOrder(const std::vector<std::string>& modelOrder, bool strip, Window activeBox,
                                      const std::string& mainName, const std::string& toolName,
                                      const std::string& canvasName) const;

private:
    struct Entry {
        Window w;
        Kind kind;
        Window owner;
        std::string name;
        bool shown;
    };
    const Entry* find(Window w) const;
    std::vector<Entry> entries_;  // in the order first shown
};

}  // namespace tz
