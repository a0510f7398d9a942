/*
 * Tests MinimiseRestore, which follows the program's windows through minimises, restores, maps,
 * activations and restacks and answers each event with the Act the program must take. Each Ev maps
 * to one MinimiseRestore call in apply, and each case is a list of steps whose returned Act is
 * checked one by one before the final Phase. The shared prefixes kStarted, kListed, kMinimised,
 * kRestored and kIconifyAsked are joined with operator+, so a case reads as a setup followed by
 * the events under test. Further tests query frontShown, allShownMapped, known, awaitsEcho and map
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/MinimiseRestore.h"

using namespace tz;
using Act = MinimiseRestore::Act;
using Phase = MinimiseRestore::Phase;

namespace {

// The program's windows by name; H stands for a help window or a box. OWNED
// belongs to the main window, BOX is a modal box of it, OWN a window of its own.
enum Win { MAIN, CANVAS, TOOL, H, OWNED, BOX, OWN };
// Only the addresses are used: at gives each Win, H included, its own non-null pointer, which
// MinimiseRestore compares to tell windows apart.
int windows[7];
MinimiseRestore::Window at(Win w) { return &windows[w]; }

// Several events share one call and differ only in its arguments: Mapped, UnmappedShown and
// UnmappedHidden all go to exposed, the three Read values to stateRead, and Order and its two
// variants to orderChanged.
enum class Ev {
    Shown,        // the program shows the window
    Mapped,       // the window system maps it
    UnmappedShown,  // unmaps it while the program shows it (iconified, desktop left)
    UnmappedHidden,  // unmaps it after the program hid it
    Minimised,    // the model's windows become minimised
    Normal,       // the model's windows become normal
    Restored,     // the front brought the program back
    // In the cases the next activation of the requested window is its echo and returns None, or
    // Restack while an owned window or box is listed, unless a minimise came between; an
    // activation of another window first ends the wait, as in "an echo is the next activation
    // only".
    Requested,    // the program asks for the window's activation
    Activated,    // the window system activates the window
    // An activation of the window that already has the focus returns None, and one of a different
    // window returns RunActivation; a minimise clears the focus, so the first activation after it
    // runs.
    Focused,      // the focus goes to the window
    Other,        // another program's window is activated
    // After a restore a held activation runs on input in the held window, as RunHeldActivation;
    // input in another window returns None and ends the hold, so a later press in the held window
    // runs nothing.
    Input,        // the user's press or key in the window
    // Pointing makes the next activation of a window the restore showed again run at once, where
    // it would otherwise be held, but does not release an activation already held; only a press
    // does.
    Pointed,      // the user moves the pointer over one of the windows
    // The first report returns MinimiseProgram and later ones while the model is minimised return
    // None; a report for a window shown but not yet mapped is taken as stale and returns None.
    WmMinimised,  // the window manager minimised the window
    // Forgetting drops every record of the address, so a new window there starts unknown: not
    // iconified, with no held activation and no awaited echo.
    Forget,       // the window is destroyed
    Iconify,      // the program asks the window manager to iconify the window
    // In the cases a normal read after a notice that followed the iconify request restores the
    // program, unless a window was read iconified and unmapped, where maps decide instead, or a
    // restore already ended the wait.
    Noticed,      // a change of the window's state is reported
    ReadIconic,   // the window's state, read: iconified, mapped
    ReadIconicUnmapped,  // iconified, unmapped
    ReadNormal,   // neither iconified nor unmapped
    Listed,       // the program shows the window as what its name says, in its list of windows
    Unlisted,     // the program hides it
    // restoreBegins returns RestoreProgram only while minimised; in Phase::Shown it returns None.
    Restore,      // the front is to bring the program back, the main window's restore seen
    RestoreByOther,  // another window's restore, seen by its state alone
    // The act says who takes the activation: KeepMainActive when the restore began from the main
    // window's own entry, ActivateMain when it began elsewhere or others come back by activation.
    RestoreDone,  // the main window's activation put the windows back; none comes back by an activation
    RestoreDoneOthersComing,  // some do
    // In a restore an owned window or box returns ReclaimActivation, with a restack later only for
    // the owned window; a window of its own returns None and ends the restore, and outside a
    // restore an owned window returns None and ends any awaited echo.
    WindowActivated,  // the window system activates a window other than the three
    // A due restack returns Restack only while the restore that held an owned window's activation
    // lasts; once the user's input ends it, None.
    RestackDue,   // the restack asked for after an activation is due
    // orderChanged answers RaiseFront when owners are chained, RaiseEach when a restack on top was
    // refused, and RestackOnTop otherwise.
    Order,        // the program's order changed
    OrderChained,  // the windows name each other as owners
    OrderRefused,  // a restack on top could not be done
};

struct Step {
    Ev ev;
    Win w;
    // Defaults to None, so a step given only an event and a window asserts the call asks nothing
    // of the program; calls that return nothing always yield None through apply.
    Act expect = Act::None;
    bool restackLater = false;  // WindowActivated: a restack follows the events waiting
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    // Checked only after every step has passed.
    Phase phase;
};

// Maps a Win to the kind it is listed as; H and OWNED both fall to the default, Owned.
ProgramWindows::Kind kindOf(Win w) {
    switch (w) {
    case MAIN: return ProgramWindows::Kind::Main;
    case CANVAS: return ProgramWindows::Kind::Canvas;
    case TOOL: return ProgramWindows::Kind::Tool;
    case BOX: return ProgramWindows::Kind::Box;
    case OWN: return ProgramWindows::Kind::Own;
    default: return ProgramWindows::Kind::Owned;
    }
}

// Makes the one call an event names and returns its Act, or None for calls that return nothing.
Act apply(MinimiseRestore& m, const Step& s, bool& restackLater) {
    // Cleared first, since only WindowActivated reports a later restack.
    restackLater = false;
    switch (s.ev) {
    case Ev::Shown: m.shownByProgram(at(s.w)); return Act::None;
    // exposed's flags are whether the window is now mapped and whether the program still shows it.
    case Ev::Mapped: return m.exposed(at(s.w), true, true);
    case Ev::UnmappedShown: return m.exposed(at(s.w), false, true);
    case Ev::UnmappedHidden: return m.exposed(at(s.w), false, false);
    case Ev::Minimised: m.modelMinimised(true); return Act::None;
    case Ev::Normal: m.modelMinimised(false); return Act::None;
    case Ev::Restored: m.restored(); return Act::None;
    case Ev::Requested: m.activationRequested(at(s.w)); return Act::None;
    case Ev::Activated: return m.activated(at(s.w));
    case Ev::Focused: m.focused(at(s.w)); return Act::None;
    case Ev::Other: m.otherActivated(); return Act::None;
    case Ev::Input: return m.userInput(at(s.w));
    case Ev::Pointed: m.userPointed(); return Act::None;
    case Ev::WmMinimised: return m.minimisedByWindowManager(at(s.w));
    case Ev::Forget: m.forget(at(s.w)); return Act::None;
    case Ev::Iconify: m.iconifyRequested(at(s.w)); return Act::None;
    case Ev::Noticed: m.stateChangeNoticed(at(s.w)); return Act::None;
    // stateRead's flags are whether the window reads as iconified and whether it is mapped.
    case Ev::ReadIconic: return m.stateRead(at(s.w), true, true);
    case Ev::ReadIconicUnmapped: return m.stateRead(at(s.w), true, false);
    case Ev::ReadNormal: return m.stateRead(at(s.w), false, true);
    case Ev::Listed:
        // MAIN and OWN get no owner, every other window MAIN; the name is the Win's number as
        // text, so TOOL is listed as "2".
        m.windows().shown(at(s.w), kindOf(s.w), s.w == MAIN || s.w == OWN ? nullptr : at(MAIN), std::to_string(s.w));
        return Act::None;
    case Ev::Unlisted: m.windows().hidden(at(s.w)); return Act::None;
    // The flag is true when the restore is seen by another window's state alone.
    case Ev::Restore: return m.restoreBegins(false);
    case Ev::RestoreByOther: return m.restoreBegins(true);
    case Ev::RestoreDone:
    case Ev::RestoreDoneOthersComing: {
        // The flag says some windows come back by their own activation; restored() then ends the
        // restore, so these steps need no Restored step after them.
        const Act a = m.restoreActivation(s.ev == Ev::RestoreDoneOthersComing);
        m.restored();
        return a;
    }
    case Ev::WindowActivated: {
        // The only call returning two things: the act and whether a restack follows the events
        // waiting.
        const MinimiseRestore::Activation a = m.windowActivated(at(s.w));
        restackLater = a.restackLater;
        return a.act;
    }
    case Ev::RestackDue: return m.restackDue();
    // orderChanged's flags are whether the windows are chained as owners and whether a restack on
    // top was refused.
    case Ev::Order: return m.orderChanged(false, false);
    case Ev::OrderChained: return m.orderChanged(true, false);
    case Ev::OrderRefused: return m.orderChanged(false, true);
    }
    return Act::None;
}

// The three windows as start-up leaves them: shown by the program and mapped.
const std::vector<Step> kStarted = {
    {Ev::Shown, MAIN}, {Ev::Shown, CANVAS}, {Ev::Shown, TOOL},
    {Ev::Mapped, CANVAS, Act::Restack}, {Ev::Mapped, TOOL, Act::Restack}, {Ev::Mapped, MAIN, Act::Restack},
};
// The three windows listed as what they are.
const std::vector<Step> kListed = {{Ev::Listed, MAIN}, {Ev::Listed, CANVAS}, {Ev::Listed, TOOL}};
// F2 as a window manager carries it out: the model minimises, the canvas and
// main windows are iconified, the tool window hidden.
const std::vector<Step> kMinimised = {
    {Ev::Minimised, MAIN}, {Ev::UnmappedShown, CANVAS}, {Ev::UnmappedShown, MAIN}, {Ev::UnmappedHidden, TOOL},
};

// Takes the left list by value, so the shared prefixes are never changed, and is found by
// argument-dependent lookup since Step is declared in this namespace. A right operand must be
// spelled std::vector<Step>{...}, as a bare brace list can't be an operand of +.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// After F2, the main window's entry: the window manager maps it, the program
// comes back, shows the other two and asks for the main window's activation.
const std::vector<Step> kRestored = kStarted + kMinimised + std::vector<Step>{
    {Ev::Mapped, MAIN, Act::RestoreProgram}, {Ev::Normal, MAIN}, {Ev::Shown, CANVAS}, {Ev::Shown, TOOL},
    {Ev::Requested, MAIN}, {Ev::Restored, MAIN}, {Ev::Mapped, CANVAS, Act::Restack},
    {Ev::Mapped, TOOL, Act::Restack}};

// F2 under a window manager that keeps an iconified window mapped: the model
// minimises and the program asks for the iconify of the canvas and main windows.
const std::vector<Step> kIconifyAsked = {{Ev::Minimised, MAIN}, {Ev::Iconify, CANVAS}, {Ev::Iconify, MAIN}};

// Each case starts from a fresh MinimiseRestore built in run, so cases do not affect one another.
// For example, the first case is kStarted, whose three first maps each return Restack, followed by
// a second Mapped MAIN expected to return None, ending in Phase::Shown. In the cases
// Phase::Restored gives way to Phase::Shown once a held activation runs, the user's input
// elsewhere ends the hold, another program is activated, or a window of its own is activated.
const std::vector<Case> kCases = {
    {"a window mapped twice is restacked once", kStarted + std::vector<Step>{{Ev::Mapped, MAIN}}, Phase::Shown},
    {"the main window's entry restores the program", kRestored, Phase::Restored},
    {"so does the canvas window's entry",
     kStarted + kMinimised + std::vector<Step>{{Ev::Mapped, CANVAS, Act::RestoreProgram}}, Phase::Minimised},
    {"a desktop switch maps again without a restore or a restack; once all are back they are kept together",
     kListed + kStarted +
         std::vector<Step>{{Ev::UnmappedShown, CANVAS}, {Ev::UnmappedShown, MAIN}, {Ev::Mapped, MAIN},
                           {Ev::Mapped, CANVAS, Act::KeepTogether}},
     Phase::Shown},
    {"a window the program hid is not awaited back: the others are kept together without it",
     kListed + kStarted +
         std::vector<Step>{{Ev::Unlisted, TOOL}, {Ev::UnmappedHidden, TOOL}, {Ev::UnmappedShown, CANVAS},
                           {Ev::Mapped, CANVAS, Act::KeepTogether}},
     Phase::Shown},
    {"a window mapped again in a restore is not kept together",
     kListed + kRestored + std::vector<Step>{{Ev::UnmappedShown, CANVAS}, {Ev::Mapped, CANVAS}}, Phase::Restored},
    {"a window the program hid restores nothing when mapped",
     kStarted + kMinimised + std::vector<Step>{{Ev::Mapped, TOOL}}, Phase::Minimised},
    {"a window shown again stays awaited through its earlier unmap",
     kStarted + std::vector<Step>{{Ev::Shown, TOOL}, {Ev::UnmappedShown, TOOL}, {Ev::Mapped, TOOL, Act::Restack}},
     Phase::Shown},
    {"without a window manager the main window's activation ends the minimise",
     kStarted + std::vector<Step>{{Ev::Minimised, MAIN}, {Ev::UnmappedHidden, TOOL},
                                  {Ev::Activated, CANVAS, Act::RunActivation},
                                  {Ev::Activated, MAIN, Act::RunActivation}, {Ev::Normal, MAIN}},
     Phase::Shown},
    {"the window manager activates the canvas after a restore: the main window asks back, its echo runs nothing",
     kRestored + std::vector<Step>{{Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Requested, MAIN},
                                   {Ev::Activated, MAIN}, {Ev::Input, MAIN},
                                   {Ev::Activated, CANVAS, Act::RunActivation}},
     Phase::Shown},
    {"the user's click on the canvas after a restore: activation, then press",
     kRestored + std::vector<Step>{{Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Requested, MAIN},
                                   {Ev::Input, CANVAS, Act::RunHeldActivation}},
     Phase::Shown},
    {"the user points at a window the restore showed again and clicks it: its activation runs",
     kRestored + std::vector<Step>{{Ev::Activated, MAIN}, {Ev::Pointed, CANVAS},
                                   {Ev::Activated, CANVAS, Act::RunActivation}},
     Phase::Shown},
    {"pointing at a window whose activation is held chooses it not, a press in it does",
     kRestored + std::vector<Step>{{Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Requested, MAIN},
                                   {Ev::Pointed, CANVAS}, {Ev::Input, CANVAS, Act::RunHeldActivation}},
     Phase::Shown},
    {"Alt+Tab to the canvas after a restore and a key: the key runs the activation",
     kRestored + std::vector<Step>{{Ev::Activated, MAIN}, {Ev::Activated, CANVAS, Act::ReclaimActivation},
                                   {Ev::Input, CANVAS, Act::RunHeldActivation}},
     Phase::Shown},
    {"the main window asks back once a restore, and once more from each window the restore showed again",
     kRestored + std::vector<Step>{{Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Requested, MAIN},
                                   {Ev::Activated, MAIN}, {Ev::Activated, TOOL, Act::ReclaimActivation},
                                   {Ev::Requested, MAIN}, {Ev::Activated, MAIN},
                                   {Ev::Activated, CANVAS}, {Ev::Activated, TOOL},
                                   {Ev::Input, TOOL, Act::RunHeldActivation}},
     Phase::Shown},
    {"from the canvas window's entry: the window manager mapped it before the restore, and the window it maps "
     "after is one the restore showed again",
     kStarted + kMinimised +
         std::vector<Step>{{Ev::Mapped, CANVAS, Act::RestoreProgram}, {Ev::Normal, MAIN}, {Ev::Shown, MAIN},
                           {Ev::Shown, TOOL}, {Ev::Requested, MAIN}, {Ev::Restored, MAIN},
                           {Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Requested, MAIN},
                           {Ev::Activated, MAIN}, {Ev::Mapped, MAIN, Act::Restack},
                           {Ev::Mapped, TOOL, Act::Restack}, {Ev::Activated, TOOL, Act::ReclaimActivation},
                           {Ev::Requested, MAIN}, {Ev::Activated, MAIN}, {Ev::Activated, CANVAS},
                           {Ev::Input, CANVAS, Act::RunHeldActivation}},
     Phase::Shown},
    {"the next restore asks back again",
     kRestored + std::vector<Step>{{Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Requested, MAIN},
                                   {Ev::Activated, MAIN}} +
         kMinimised +
         std::vector<Step>{{Ev::Mapped, MAIN, Act::RestoreProgram}, {Ev::Restored, MAIN},
                           {Ev::Activated, CANVAS, Act::ReclaimActivation}},
     Phase::Restored},
    {"the user's input elsewhere ends the hold",
     kRestored + std::vector<Step>{{Ev::Activated, CANVAS, Act::ReclaimActivation}, {Ev::Input, MAIN},
                                   {Ev::Input, CANVAS}},
     Phase::Shown},
    {"another program's activation ends the restore",
     kRestored + std::vector<Step>{{Ev::Other, H}, {Ev::Activated, CANVAS, Act::RunActivation}}, Phase::Shown},
    {"the main window's activation is never held",
     kRestored + std::vector<Step>{{Ev::Activated, MAIN}, {Ev::Activated, CANVAS, Act::ReclaimActivation},
                                   {Ev::Activated, MAIN, Act::RunActivation}},
     Phase::Restored},
    {"an echo restacks while a window or box that belongs to another is shown, and only then",
     std::vector<Step>{{Ev::Listed, MAIN}, {Ev::Listed, OWNED}} + kStarted +
         std::vector<Step>{{Ev::Requested, MAIN}, {Ev::Activated, MAIN, Act::Restack}, {Ev::Unlisted, OWNED},
                           {Ev::Requested, MAIN}, {Ev::Activated, MAIN}, {Ev::Listed, BOX},
                           {Ev::Requested, CANVAS}, {Ev::Activated, CANVAS, Act::Restack}},
     Phase::Shown},
    {"an echo that comes after a minimise restacks nothing",
     std::vector<Step>{{Ev::Listed, MAIN}, {Ev::Listed, OWNED}} + kStarted + std::vector<Step>{{Ev::Requested, MAIN}} +
         kMinimised + std::vector<Step>{{Ev::Activated, MAIN}},
     Phase::Minimised},
    {"an echo is the next activation only",
     kStarted + std::vector<Step>{{Ev::Requested, MAIN}, {Ev::Activated, CANVAS, Act::RunActivation},
                                  {Ev::Activated, MAIN, Act::RunActivation}},
     Phase::Shown},
    {"an activation back from a popup runs nothing",
     kStarted + std::vector<Step>{{Ev::Focused, CANVAS}, {Ev::Activated, CANVAS},
                                  {Ev::Focused, MAIN}, {Ev::Activated, CANVAS, Act::RunActivation}},
     Phase::Shown},
    {"a minimise forgets the focus",
     kStarted + std::vector<Step>{{Ev::Focused, MAIN}} + kMinimised + std::vector<Step>{{Ev::Normal, MAIN},
                                  {Ev::Activated, MAIN, Act::RunActivation}},
     Phase::Shown},
    {"the window manager's minimise of a window minimises the program once",
     kStarted + std::vector<Step>{{Ev::WmMinimised, CANVAS, Act::MinimiseProgram}, {Ev::Minimised, MAIN},
                                  {Ev::WmMinimised, MAIN}},
     Phase::Minimised},
    {"a minimised report of a window still to be mapped is stale",
     kRestored + std::vector<Step>{{Ev::Shown, H}, {Ev::WmMinimised, H}, {Ev::Mapped, H, Act::Restack},
                                   {Ev::WmMinimised, H, Act::MinimiseProgram}},
     Phase::Restored},
    {"a destroyed window leaves nothing: a new one at its address is not taken as iconified",
     kStarted + std::vector<Step>{{Ev::Mapped, H}, {Ev::UnmappedShown, H}, {Ev::Forget, H}} + kMinimised +
         std::vector<Step>{{Ev::Mapped, H}},
     Phase::Minimised},
    {"the main window restored before the program read its iconify: the program comes back",
     kStarted + kIconifyAsked + std::vector<Step>{{Ev::Noticed, CANVAS}, {Ev::Noticed, MAIN}, {Ev::Noticed, MAIN},
                                                  {Ev::ReadIconic, CANVAS}, {Ev::ReadNormal, MAIN, Act::RestoreProgram},
                                                  {Ev::ReadNormal, MAIN, Act::RestoreProgram}, {Ev::Restored, MAIN},
                                                  {Ev::ReadNormal, MAIN}},
     Phase::Restored},
    {"so is the canvas window",
     kStarted + kIconifyAsked + std::vector<Step>{{Ev::Noticed, MAIN}, {Ev::ReadIconic, MAIN}, {Ev::Noticed, CANVAS},
                                                  {Ev::ReadNormal, CANVAS, Act::RestoreProgram}},
     Phase::Minimised},
    {"a window whose iconify is not carried out yet is only not iconified yet",
     kStarted + std::vector<Step>{{Ev::Noticed, MAIN}} + kIconifyAsked +
         std::vector<Step>{{Ev::Noticed, CANVAS}, {Ev::ReadIconic, CANVAS}, {Ev::ReadNormal, MAIN}},
     Phase::Minimised},
    {"where an iconified window is unmapped, its map tells the restore, not its state",
     kStarted + kIconifyAsked + std::vector<Step>{{Ev::Noticed, CANVAS}, {Ev::ReadIconicUnmapped, CANVAS},
                                                  {Ev::Noticed, MAIN}, {Ev::ReadNormal, MAIN}},
     Phase::Minimised},
    {"a restore ends what the iconify waited for",
     kStarted + kIconifyAsked + std::vector<Step>{{Ev::Noticed, CANVAS}, {Ev::ReadIconic, CANVAS}, {Ev::Noticed, MAIN},
                                                  {Ev::Restored, MAIN}, {Ev::Minimised, MAIN}, {Ev::ReadNormal, MAIN}},
     Phase::Minimised},
    {"the main window's own entry: the restore leaves it the activation it has",
     kStarted + kMinimised +
         std::vector<Step>{{Ev::Mapped, MAIN, Act::RestoreProgram}, {Ev::Restore, MAIN, Act::RestoreProgram},
                           {Ev::Normal, MAIN}, {Ev::Shown, CANVAS}, {Ev::Shown, TOOL},
                           {Ev::RestoreDone, MAIN, Act::KeepMainActive}, {Ev::Activated, MAIN, Act::RunActivation}},
     Phase::Restored},
    {"another window's entry: the main window asks for the activation last, and its echo runs nothing",
     kStarted + kMinimised +
         std::vector<Step>{{Ev::Mapped, CANVAS, Act::RestoreProgram}, {Ev::Restore, CANVAS, Act::RestoreProgram},
                           {Ev::Normal, MAIN}, {Ev::Shown, MAIN}, {Ev::Shown, TOOL},
                           {Ev::RestoreDone, MAIN, Act::ActivateMain}, {Ev::Activated, MAIN}},
     Phase::Restored},
    {"another window restored by its state alone: the main window asks, though it was mapped",
     kStarted + kIconifyAsked +
         std::vector<Step>{{Ev::RestoreByOther, CANVAS, Act::RestoreProgram}, {Ev::Normal, MAIN},
                           {Ev::RestoreDone, MAIN, Act::ActivateMain}, {Ev::Activated, MAIN}},
     Phase::Restored},
    {"windows that come back by their own activation: the main window asks last",
     kStarted + kIconifyAsked +
         std::vector<Step>{{Ev::Restore, MAIN, Act::RestoreProgram}, {Ev::Normal, MAIN},
                           {Ev::RestoreDoneOthersComing, MAIN, Act::ActivateMain}},
     Phase::Restored},
    {"no restore while the program is not minimised", kStarted + std::vector<Step>{{Ev::Restore, MAIN}},
     Phase::Shown},
    {"in a restore, an owned window's activation is held and a restack follows while the restore lasts",
     std::vector<Step>{{Ev::Listed, MAIN}, {Ev::Listed, OWNED}} + kRestored +
         std::vector<Step>{{Ev::WindowActivated, OWNED, Act::ReclaimActivation, true},
                           {Ev::RestackDue, OWNED, Act::Restack}, {Ev::Input, MAIN},
                           {Ev::RestackDue, OWNED}},
     Phase::Shown},
    {"a box of the program's in a restore is held, with no restack after",
     std::vector<Step>{{Ev::Listed, MAIN}, {Ev::Listed, BOX}} + kRestored +
         std::vector<Step>{{Ev::WindowActivated, BOX, Act::ReclaimActivation}},
     Phase::Restored},
    {"a window of its own in a restore ends it, with no restack",
     std::vector<Step>{{Ev::Listed, MAIN}, {Ev::Listed, OWN}} + kRestored +
         std::vector<Step>{{Ev::WindowActivated, OWN}, {Ev::RestackDue, OWN}, {Ev::Activated, CANVAS, Act::RunActivation}},
     Phase::Shown},
    {"outside a restore an owned window's activation ends the waits, with no restack",
     std::vector<Step>{{Ev::Listed, MAIN}, {Ev::Listed, OWNED}} + kStarted +
         std::vector<Step>{{Ev::Requested, MAIN}, {Ev::WindowActivated, OWNED},
                           {Ev::Activated, MAIN, Act::RunActivation}},
     Phase::Shown},
    {"a new order: owners chained raise the front, else a restack on top, and each raised where that is refused",
     std::vector<Step>{{Ev::OrderChained, MAIN, Act::RaiseFront}, {Ev::Order, MAIN, Act::RestackOnTop},
                       {Ev::OrderRefused, MAIN, Act::RaiseEach}},
     Phase::Shown},
    {"a destroyed window's held activation is gone",
     kRestored + std::vector<Step>{{Ev::Activated, TOOL, Act::ReclaimActivation}, {Ev::Forget, TOOL},
                                   {Ev::Input, TOOL}},
     Phase::Shown},
};

// A case stops at its first step gone wrong; the cases after it still run.
void run(const Case& c) {
    SCOPED_TRACE(c.name);
    // MAIN is passed as the main window, the one whose own entry and activation the cases treat
    // apart from the others.
    MinimiseRestore m(at(MAIN));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        bool restackLater = false;
        // The step index is counted from 0 over the whole joined list, prefixes included, so
        // kStarted's steps are 0 to 5.
        ASSERT_EQ(apply(m, c.steps[i], restackLater), c.steps[i].expect) << "step " << i;
        // Checked for every step, so a restackLater of true where a step expects false fails too.
        ASSERT_EQ(restackLater, c.steps[i].restackLater) << "step " << i;
    }
    EXPECT_EQ(m.phase(), c.phase);
}

// All cases share one test, so a failure message must be read with the case name from the trace.
TEST(MinimiseRestore, EachEventLeadsWhereTheWindowSystemsOrderSays) {
    for (const Case& c : kCases) run(c);
}

TEST(MinimiseRestore, TheFrontRaisedIsTheFrontWindowShown) {
    MinimiseRestore m(at(MAIN));
    // Before anything is listed no window counts as shown, so the answer is nullptr.
    EXPECT_EQ(m.frontShown({at(MAIN), at(OWNED)}), nullptr);
    m.windows().shown(at(MAIN), ProgramWindows::Kind::Main, nullptr, "main");
    m.windows().shown(at(OWNED), ProgramWindows::Kind::Owned, at(MAIN), "owned");
    // With both listed, OWNED, the window MAIN owns, is returned; hiding it falls back to MAIN.
    EXPECT_EQ(m.frontShown({at(MAIN), at(OWNED)}), at(OWNED));
    m.windows().hidden(at(OWNED));
    EXPECT_EQ(m.frontShown({at(MAIN), at(OWNED)}), at(MAIN));
}

// Only the three named windows count: an OWNED that is listed but never mapped does not keep the
// answer false.
TEST(MinimiseRestore, AllShownAreMappedWhenEachOfTheThreeShownIs) {
    MinimiseRestore m(at(MAIN));
    bool later = false;
    // TOOL is listed but never mapped, which keeps the first answer false.
    for (const Step& s : {Step{Ev::Listed, MAIN}, Step{Ev::Listed, CANVAS}, Step{Ev::Listed, TOOL},
                          Step{Ev::Listed, OWNED}, Step{Ev::Mapped, MAIN}, Step{Ev::Mapped, CANVAS}})
        apply(m, s, later);
    EXPECT_FALSE(m.allShownMapped()) << "the tool window awaited";
    m.windows().hidden(at(TOOL));
    EXPECT_TRUE(m.allShownMapped()) << "the tool window hidden; a help page is none of the three";
    m.exposed(at(CANVAS), false, true);
    EXPECT_FALSE(m.allShownMapped()) << "the canvas window unmapped";
}

// Shows, focuses and requests an activation for one address, then checks that forget leaves no
// trace the accessors can see.
TEST(MinimiseRestore, ADestroyedWindowIsForgottenWholly) {
    MinimiseRestore m(at(MAIN));
    m.shownByProgram(at(H));
    m.focused(at(H));
    m.activationRequested(at(H));
    // The three calls on one address make one known window.
    ASSERT_EQ(m.known(), 1u);
    m.forget(at(H));
    EXPECT_EQ(m.known(), 0u);
    EXPECT_FALSE(m.awaitsEcho(at(H)));
    EXPECT_EQ(m.map(at(H)), MinimiseRestore::Map::Hidden);
    // A new window at the same address: its first activation is a change.
    EXPECT_EQ(m.activated(at(H)), Act::RunActivation);
}

}  // namespace
