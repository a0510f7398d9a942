#pragma once
// The animated tutorial: the design of its window, its script as data and a
// player that runs the script one step at a time. Pauses wait on the clock's
// second of the minute (Host::secondsOfDay), so a caller drives the player with
// a timer, and tests run it on a clock of their own without waiting.
#include <string>
#include <utility>
#include <vector>

#include "state/Context.h"

namespace tz {

// One step of the script.
enum class TutorialOp {
    Show,           // control visible
    Hide,           // control hidden
    SetLeft,        // control's Left := a
    MoveBy,         // control's Left += a, Top += b (a slide or pointer step)
    SetCaption,     // control's caption := text
    Pause,          // wait for a + 1 changes of the clock's second (none when a < 0)
    Print,          // print text as the next line of ven_int
    LoadPicture,    // ven_int shows WorkFolder + text and takes its size
    BringToFront,   // z-order
    SendToBack,
    EndMessage,     // the closing message box
    Unload,         // the window unloads itself
};

struct TutorialStep {
    TutorialStep(TutorialOp o, TutorialControl t = Tdescribe, int a_ = 0, int b_ = 0, std::string s = {})
        : op(o), control(t), a(a_), b(b_), text(std::move(s)) {}
    TutorialOp op;
    TutorialControl control;
    int a, b;
    std::string text;
    int scene = 0;  // 1..23; 0 for the opening steps
};

// A pointer motion: `count` moves of (dx, dy).
struct TutorialMotion {
    int count, dx, dy;
};

// One scene of the script: caption change (none when caption is null), slide,
// pause, pointer motions, then its own steps.
struct TutorialScene {
    const char* caption;
    int slide;
    int pause;
    std::vector<TutorialMotion> motions;
    std::vector<TutorialStep> then;
};

const std::vector<TutorialScene>& TutorialScenes();
// The whole script as single steps, opening steps first.
const std::vector<TutorialStep>& TutorialScript();

// The controls' names as the window's design calls them ("alinea(3)", "describe", ...).
const char* TutorialControlName(TutorialControl t);
// The box a label lies in (texto(i), atcond(i)); TControlCount for the window itself.
TutorialControl TutorialContainerOf(TutorialControl t);
// The window's controls in their design state.
void SetTutorialDesignState(AnimacioModel& m);

// The Support menu title: loads the tutorial window without showing it.
void PreloadTutorial(Context& c);
// Loads the tutorial window and shows it (maximised, modeless).
void ShowTutorial(Context& c);
// A click on the tutorial window at (x, y) twips: starts the script when the
// click falls on the background, not on a visible label or picture. True when it started.
bool ClickTutorial(Context& c, double x, double y);
// Starts the script (the window's Click); nothing while it plays or when the window is not shown.
bool PlayTutorial(Context& c);
// The window lost the focus: unloads it, unless the script is playing (the
// script unloads the window itself when it ends). False while the script
// plays and the window holds on.
bool CloseTutorial(Context& c);

enum class TutorialStatus {
    Idle,      // not playing
    Stepped,   // one step made
    Waiting,   // a pause still waits for the clock
    Finished,  // the script ended and the window is unloaded
};
// Makes the next step of the script, or checks the clock during a pause.
TutorialStatus AdvanceTutorial(Context& c);
// The step the player makes next; nullptr when not playing.
const TutorialStep* NextTutorialStep(const Context& c);

// The size of a ".bmp" file in pixels, read from its header; false when the file
// is missing or is not a readable bitmap.
bool ReadBitmapSize(const std::string& path, int& width, int& height);

}  // namespace tz
