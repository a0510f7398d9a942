/*
 * Keeps one record per top-level window: its kind, its owner, its name in the model's window order
 * and whether it is shown, held in the order each window was first shown. shown, hidden and forget
 * update the records, and every query is a linear walk over them. stackingOrder builds a
 * back-to-front list: the model's named order first, with the main window optionally moved
 * forward, then the tool window moved in front of the canvas, then owned windows and boxes, then
 * the user's own windows, and finally the active box.
 */
#include "shell/ProgramWindows.h"

#include <algorithm>

namespace tz {

const ProgramWindows::Entry* ProgramWindows::find(Window w) const {
    // Since shown never adds a second record for a window, at most one record can match.
    const auto it = std::find_if(entries_.begin(), entries_.end(), [w](const Entry& e) { return e.w == w; });
    return it == entries_.end() ? nullptr : &*it;
}

void ProgramWindows::shown(Window w, Kind kind, Window owner, const std::string& name) {
    // A null window is ignored, so no record ever has a null w.
    if (!w) return;
    // Showing a known window again replaces its whole record, so kind, owner and name may change,
    // but it keeps its place in first-shown order.
    if (auto* e = const_cast<Entry*>(find(w))) {
        *e = Entry{w, kind, owner, name, true};
        return;
    }
    entries_.push_back(Entry{w, kind, owner, name, true});
}

void ProgramWindows::hidden(Window w) {
    // Unknown windows are ignored; a hidden window keeps its record, so kind() still answers for
    // it.
    if (auto* e = const_cast<Entry*>(find(w))) e->shown = false;
}

void ProgramWindows::forget(Window w) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [w](const Entry& e) { return e.w == w; }),
                   entries_.end());
}

bool ProgramWindows::isShown(Window w) const {
    const Entry* e = find(w);
    return e && e->shown;
}

std::optional<ProgramWindows::Kind> ProgramWindows::kind(Window w) const {
    const Entry* e = find(w);
    if (!e) return std::nullopt;
    return e->kind;
}

bool ProgramWindows::belongsToProgram(Window w) const {
    // The chain of owners is followed a bounded number of steps: a loop of
    // owners belongs to nothing.
    for (std::size_t step = 0; step <= entries_.size(); ++step) {
        const Entry* e = find(w);
        if (!e) return false;
        // An Own window is none of these and not Owned or Box either, so a chain through it ends
        // in false.
        if (e->kind == Kind::Main || e->kind == Kind::Tool || e->kind == Kind::Canvas) return true;
        if (e->kind != Kind::Owned && e->kind != Kind::Box) return false;
        // A null or forgotten owner makes the next find fail, which gives false. Example: a Box
        // owned by an Owned window owned by the Canvas takes three steps to reach true.
        w = e->owner;
    }
    return false;
}

namespace {
bool threeWindows(ProgramWindows::Kind k) {
    return k == ProgramWindows::Kind::Main || k == ProgramWindows::Kind::Tool || k == ProgramWindows::Kind::Canvas;
}
}  // namespace

std::vector<ProgramWindows::Window> ProgramWindows::shownOwned() const {
    // The owner must itself be shown, but its kind is not checked.
    std::vector<Window> owned;
    for (const Entry& e : entries_)
        if (e.shown && (e.kind == Kind::Owned || e.kind == Kind::Box) && e.owner && isShown(e.owner))
            owned.push_back(e.w);
    return owned;
}

std::vector<ProgramWindows::Window> ProgramWindows::shownBelonging() const {
    std::vector<Window> belonging;
    for (const Entry& e : entries_)
        if (e.shown && !threeWindows(e.kind) && belongsToProgram(e.w)) belonging.push_back(e.w);
    return belonging;
}

std::vector<ProgramWindows::Window> ProgramWindows::shownThree() const {
    std::vector<Window> three;
    for (const Entry& e : entries_)
        if (e.shown && threeWindows(e.kind)) three.push_back(e.w);
    return three;
}

std::vector<ProgramWindows::Window> ProgramWindows::stackingOrder(const std::vector<std::string>& modelOrder,
                                                                  bool strip, Window activeBox,
                                                                  const std::string& mainName,
                                                                  const std::string& toolName,
                                                                  const std::string& canvasName) const {
    std::vector<std::string> order = modelOrder;
    // The strip before the first of the tool and canvas windows.
    const auto main = std::find(order.begin(), order.end(), mainName);
    const auto first = std::find_if(order.begin(), order.end(),
                                    [&](const std::string& n) { return n == toolName || n == canvasName; });
    // With order {Canvas, Tool, Main} and strip set, first is 0 and main is 2, and the rotate
    // gives {Main, Canvas, Tool}: the main window is moved just ahead of the first of the other
    // two, and the rest shift back one.
    if (strip && main != order.end() && first < main) std::rotate(first, main, main + 1);
    std::vector<Window> raised;
    const auto raise = [&raised](Window w) {
        raised.erase(std::remove(raised.begin(), raised.end(), w), raised.end());
        raised.push_back(w);
    };
    // Raised from the back, so that the first name ends in front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Entry* named = nullptr;
        // If several records share a name, the last in first-shown order is taken; names with no
        // shown record are skipped.
        for (const Entry& e : entries_)
            if (e.name == *it) named = &e;
        if (named && named->shown) raise(named->w);
    }
    // The tool window belongs to the canvas window: window managers keep it
    // in front of the canvas window whatever is asked.
    const auto kindAt = [this](Window w) { return find(w)->kind; };
    const auto tool = std::find_if(raised.begin(), raised.end(), [&](Window w) { return kindAt(w) == Kind::Tool; });
    const auto canvas = std::find_if(raised.begin(), raised.end(), [&](Window w) { return kindAt(w) == Kind::Canvas; });
    // If the tool window stands behind the canvas, it moves to just in front of it and the windows
    // between shift back. For example, {Tool, X, Canvas} becomes {X, Canvas, Tool}.
    if (tool != raised.end() && canvas != raised.end() && tool < canvas) std::rotate(tool, tool + 1, canvas + 1);
    // raise drops any earlier place of a window, so owned windows and boxes end in front in
    // first-shown order, including any the model's order does not name.
    for (Window w : shownOwned()) raise(w);
    // A window of its own the user opened stands in front of the program's
    // other windows: a restack of theirs never buries it.
    for (const Entry& e : entries_)
        if (e.shown && e.kind == Kind::Own) raise(e.w);
    // The active box is appended last even if it has no shown record.
    if (activeBox) raise(activeBox);
    return raised;
}

}  // namespace tz
