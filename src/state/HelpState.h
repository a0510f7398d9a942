#pragma once
// What the help windows, the About box and the tutorial window hold while the
// program runs: whether each is loaded and shown, and the tutorial's controls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/Scene.h"

namespace tz {

// The help menu, its five pages, the About box and the tutorial window.
enum class HelpWin { fayuda, facrear, fgenerap1, fgenerap2, fconvertir, fconsejo, frmAbout, animacio, Count };
inline constexpr int kHelpWinCount = static_cast<int>(HelpWin::Count);

// A window as its handlers see it: loaded (it exists) and visible. Raised counts
// the times it was shown, so that the front brings it to the front each time.
struct HelpWindowState {
    bool Loaded = false;
    bool Visible = false;
    int Raised = 0;
};

// The controls of the tutorial window, in the order of its design z-order
// (picture boxes; the lines and labels are drawn on the window itself).
enum TutorialControl : int {
    TPicture1, TPicture2, TPicture3, TPicture4, TPicture5, TPicture6,
    Tainicio, Tacuadro,
    Ttrabajo1_0, Ttrabajo1_1, Ttrabajo1_2, Ttrabajo1_3,
    Tacondicion_0, Tacondicion_1,
    TPicture7,
    Tacursor,
    Tven_int,
    // Labels inside their boxes: texto(i) in trabajo1(...), atcond(i) in acondicion(i).
    Ttexto_0, Ttexto_1, Ttexto_2, Ttexto_3,
    Tatcond_0, Tatcond_1,
    // On the window itself.
    TLabel2, Tdescribe,
    Talinea_0,
    TControlCount = Talinea_0 + 19
};
inline constexpr TutorialControl Talinea(int i) { return static_cast<TutorialControl>(Talinea_0 + i); }

// The tutorial's pause, as a wait that a caller polls with the clock's second of
// the minute: a count of n waits for n + 1 changes of the second (none when n < 0).
struct SecondsWait {
    int PassesLeft = 0;
    int LastSecond = -1;
    void start(int n, int second) {
        PassesLeft = n < 0 ? 0 : n + 1;
        LastSecond = second;
    }
    // True once every pass has seen its change.
    bool done(int second) {
        if (PassesLeft > 0 && second != LastSecond) {
            LastSecond = second;
            --PassesLeft;
        }
        return PassesLeft == 0;
    }
};

// The tutorial window animacio: its controls and where the script stands.
struct AnimacioModel {
    std::vector<Control> controls;   // by TutorialControl
    std::vector<std::string> venIntLines;  // every line printed on ven_int, in order
    size_t venIntFirstShownLine = 0;       // lines printed before its picture was replaced are gone
    bool Playing = false;
    size_t StepIndex = 0;          // next step of the script
    bool Pausing = false;  // a pause of the script is in progress
    SecondsWait Pause;
    uint64_t nextZ = 1;
};

// The help subsystem's part of the program context.
struct HelpState {
    std::array<HelpWindowState, kHelpWinCount> windows{};
    AnimacioModel animacio;
    HelpWindowState& operator[](HelpWin w) { return windows[static_cast<int>(w)]; }
    const HelpWindowState& operator[](HelpWin w) const { return windows[static_cast<int>(w)]; }
};

}  // namespace tz
