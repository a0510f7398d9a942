#pragma once
// What the store and the canvas model ask of the parts of the program above
// them: the windows, the instruction editor, the canvas, the pseudocode listing
// and the closes. A chart that is opened, undone or replaced by a new one leaves
// the editor closed, the listing re-encoded and the canvas grown to it; the
// project dialog brings the tool window forward; a right-button press on a
// structure symbol closes the structure.
//
// The store cannot name those procedures: they live above it. It calls them
// through the context instead (c.requests), and whoever puts the program
// together hands the context the procedures that answer them when it builds it
// (the shell's ProgramAnswers). A request left unanswered throws, naming itself,
// so a context built without them fails at the first request rather than
// quietly skipping it.
#include <functional>
#include <stdexcept>
#include <string>

namespace tz {

struct Context;

// Names of the three windows in WindowOrder.
inline constexpr const char* kMainWindow = "MENUPRI";
inline constexpr const char* kToolWindow = "UTILES";
inline constexpr const char* kCanvasWindow = "MESA";

namespace requests_detail {
template <class... Args>
std::function<void(Context&, Args...)> unanswered(const char* name) {
    return [name](Context&, Args...) {
        throw std::logic_error(std::string("the program's request ") + name + " has no answer in this context");
    };
}
}  // namespace requests_detail

struct ProgramRequests {
    // The diagram is being replaced (New, Open, Undo): the editor closes without
    // storing anything, and InstructionEditorOpen becomes 0.
    std::function<void(Context&)> closeInstructionEditorWithoutStoring =
        requests_detail::unanswered<>("closeInstructionEditorWithoutStoring");
    // The canvas grows to reach below the chart.
    std::function<void(Context&)> growCanvasToChart = requests_detail::unanswered<>("growCanvasToChart");
    // Load of the canvas window: its design state, then the empty diagram.
    std::function<void(Context&)> loadCanvasWindow = requests_detail::unanswered<>("loadCanvasWindow");
    // Moves the named window to the front of WindowOrder (raise without activating).
    std::function<void(Context&, const std::string&)> bringWindowToFront =
        requests_detail::unanswered<const std::string&>("bringWindowToFront");
    // Lists the whole chart as pseudocode in the tool window's code panel.
    std::function<void(Context&)> encodePseudocode = requests_detail::unanswered<>("encodePseudocode");
    // A right-button press on a structure symbol (the canvas model's selection)
    // closes that structure: a CASE head, an IF, a REPEAT head, a WHILE or a FOR.
    std::function<void(Context&)> closeCaseStructure = requests_detail::unanswered<>("closeCaseStructure");
    std::function<void(Context&)> closeIfStructure = requests_detail::unanswered<>("closeIfStructure");
    std::function<void(Context&)> closeRepeatStructure = requests_detail::unanswered<>("closeRepeatStructure");
    std::function<void(Context&)> closeWhileStructure = requests_detail::unanswered<>("closeWhileStructure");
    std::function<void(Context&)> closeForStructure = requests_detail::unanswered<>("closeForStructure");
};

}  // namespace tz
