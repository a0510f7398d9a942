/*
 * Describes the tutorial animation as data and plays it against the tutorial model. buildScenes
 * lists the scenes, and buildScript flattens them once into a single list of steps.
 * SetTutorialDesignState lays out the controls those steps show, hide, move and restack.
 * PlayTutorial or ClickTutorial starts playback, and AdvanceTutorial then runs one step per call
 * until it returns Finished. A Pause step holds the step index over several calls, and while
 * Playing is set, clicks and closing are refused.
 */
#include "help/Tutorial.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "help/Help.h"

namespace tz {

namespace {

// Each captioned scene puts the describe label back at this left before sliding it left by 100 per
// slide step.
constexpr double kCaptionStartLeft = 8495;

TutorialStep show(TutorialControl t) { return {TutorialOp::Show, t}; }
TutorialStep hide(TutorialControl t) { return {TutorialOp::Hide, t}; }
// AdvanceTutorial looks up controls[st.control] for every op, so even a pause names a valid
// control; n is the count passed to Pause.start.
TutorialStep pause(int n) { return {TutorialOp::Pause, Tdescribe, n}; }
TutorialStep print(const char* s) { return {TutorialOp::Print, Tven_int, 0, 0, s}; }
// Motion steps always move the cursor box, by dx and dy in the controls' units.
TutorialStep move(int dx, int dy) { return {TutorialOp::MoveBy, Tacursor, dx, dy}; }

std::vector<TutorialScene> buildScenes() {
    const char* go = "Go to the position";
    // Steps of the double-click scene: lines printed into ven_int, cursor moves, then the
    // condition picture, its text, and captions set in the boxes.
    std::vector<TutorialStep> dialog = {show(Tven_int)};
    // Print appends one entry to venIntLines, so these empty prints put blank lines ahead of the
    // instruction text.
    for (int i = 0; i < 4; ++i) dialog.push_back(print(""));
    dialog.push_back(print("       X = X+1   'Write Instruction "));
    dialog.push_back(pause(1));
    dialog.push_back(print("       Z = Z+1    "));
    dialog.push_back(pause(2));
    dialog.push_back({TutorialOp::BringToFront, Tacursor});
    for (int i = 0; i < 4; ++i) dialog.push_back(move(0, 200));
    // Together with the four moves above, the cursor ends up (-2000, +3300) from where it started:
    // 4×(0,200) plus 10×(-200,250).
    for (int i = 0; i < 10; ++i) dialog.push_back(move(-200, 250));
    dialog.push_back(pause(1));
    dialog.push_back(hide(Tven_int));
    dialog.push_back({TutorialOp::SetCaption, Ttexto_0, 0, 0, "X = X + 1"});
    // LoadPicture also sets venIntFirstShownLine to the current line count, which sets the earlier
    // prints apart from the ones that follow.
    dialog.push_back({TutorialOp::LoadPicture, Tven_int, 0, 0, "acondic.bmp"});
    dialog.push_back(show(Tven_int));
    for (int i = 0; i < 9; ++i) dialog.push_back(print(""));
    dialog.push_back(print("       X = 0   'Write Condition "));
    dialog.push_back(pause(2));
    dialog.push_back({TutorialOp::BringToFront, Tacursor});
    dialog.push_back({TutorialOp::SendToBack, Tven_int});
    dialog.push_back(hide(Tven_int));
    dialog.push_back({TutorialOp::SetCaption, Tatcond_0, 0, 0, "X = 0"});

    // A scene has a caption (nullptr keeps the previous one), two counts read as slide and pause
    // by buildScript, cursor motions each repeated its count times, and steps run after them. The
    // last scene ends with EndMessage and Unload.
    return {
        {nullptr, 10, 2, {{5, -200, 200}, {6, -200, 0}, {10, 0, -200}}, {}},
        {go, 10, 2, {{20, 200, 0}, {6, 0, 200}}, {show(Talinea(0)), show(Ttrabajo1_0), show(Ttexto_0)}},
        {"Choice new structure", 12, 2, {{5, -200, 200}, {1, -100, 0}, {11, -200, 0}, {10, 0, -200}}, {}},
        {go, 10, 2, {{9, 200, 200}, {1, 100, 0}, {8, 200, 0}},
         {show(Talinea(1)), show(Tacondicion_0), show(Tatcond_0)}},
        {"Choice new structure", 0, 2, {{5, -200, 200}, {1, -100, -100}, {13, -200, -200}, {5, -100, 0}}, {}},
        {go, 10, 2, {{1, 100, 100}, {10, 200, 200}, {1, 100, 0}, {18, 200, 0}},
         {show(Talinea(2)), show(Talinea(3)), show(Ttrabajo1_1), show(Ttexto_1)}},
        {"Choice new structure", 10, 2, {{1, -100, 0}, {28, -200, 0}, {1, 0, -100}, {7, 0, -200}}, {}},
        {go, 10, 2, {{11, 200, 200}, {16, 200, 0}}, {show(Talinea(6)), show(Tacondicion_1), show(Tatcond_1)}},
        {"Change to ELSE ", 10, 2, {{12, -100, -100}}, {}},
        {"Choice New Structure ", 10, 2, {{21, -200, 0}, {9, 0, -200}}, {}},
        {go, 10, 2, {{10, 200, 200}}, {show(Talinea(4)), show(Talinea(5)), show(Ttrabajo1_2), show(Ttexto_3)}},
        {"Select While Structure", 10, 2, {{1, 100, 0}, {17, 200, 0}, {5, 0, 200}}, {}},
        {"Choice New Structure", 10, 2, {{28, -200, 0}, {15, 0, -200}}, {}},
        {go, 10, 2, {{18, 200, 200}, {10, 200, 0}}, {show(Talinea(7)), show(Ttrabajo1_3), show(Ttexto_2)}},
        {"Select Structure While", 10, 2, {{5, 0, -200}}, {}},
        {"Close Structure. Click Right", 12, 2, {},
         {show(Talinea(8)), show(Talinea(9)), show(Talinea(10)), show(Talinea(11))}},
        {"Select Structure IF", 10, 2, {{6, -200, -200}}, {}},
        {"Close Structure. Click Right", 12, 2, {},
         {show(Talinea(12)), show(Talinea(13)), show(Talinea(14)), show(Talinea(15)), pause(1), show(Talinea(16)),
          show(Talinea(17)), show(Talinea(18))}},
        {"Write Instruction", 12, 1, {}, {}},
        {"Choice structure", 12, 2, {{3, 0, -200}}, {}},
        {"Press double click", 12, 2, {}, dialog},
        {"Close the Program", 15, 2, {{8, -200, -250}, {4, -25, -250}}, {}},
        {go, 10, 2, {{14, 200, 200}, {2, 200, 0}},
         {show(TPicture7), pause(2), {TutorialOp::EndMessage}, {TutorialOp::Unload}}},
    };
}

// The first two steps keep scene 0, while each later step is tagged with its 1-based scene number.
// A captioned scene becomes hide, SetLeft, show and SetCaption, then slide moves, one pause, the
// expanded motions and the trailing steps.
std::vector<TutorialStep> buildScript() {
    std::vector<TutorialStep> s = {hide(TLabel2), show(Tdescribe)};
    int scene = 0;
    for (const TutorialScene& sc : TutorialScenes()) {
        ++scene;
        auto add = [&](TutorialStep st) {
            st.scene = scene;
            s.push_back(std::move(st));
        };
        if (sc.caption) {
            add(hide(Tdescribe));
            add({TutorialOp::SetLeft, Tdescribe, static_cast<int>(kCaptionStartLeft)});
            add(show(Tdescribe));
            add({TutorialOp::SetCaption, Tdescribe, 0, 0, sc.caption});
        }
        // With a slide of 2, the caption ends at 8495 − 200 = 8295.
        for (int i = 0; i < sc.slide; ++i) add({TutorialOp::MoveBy, Tdescribe, -100, 0});
        add(pause(sc.pause));
        for (const TutorialMotion& m : sc.motions)
            for (int i = 0; i < m.count; ++i) add(move(m.dx, m.dy));
        for (const TutorialStep& st : sc.then) add(st);
    }
    return s;
}

// A loaded control with the given geometry and text; only its visibility varies.
Control box(double left, double top, double width, double height, bool visible, const char* text = "") {
    Control k;
    k.Loaded = true;
    k.Visible = visible;
    k.Left = left;
    k.Top = top;
    k.Width = width;
    k.Height = height;
    k.Text = text;
    return k;
}

// A line is a hidden, zero-sized box that carries its end points; Show steps on Talinea make it
// appear.
Control line(double x1, double y1, double x2, double y2) {
    Control k = box(0, 0, 0, 0, false);
    k.X1 = x1;
    k.Y1 = y1;
    k.X2 = x2;
    k.Y2 = y2;
    return k;
}

// These range tests depend on the enum order shown in the name table: texto(0)..atcond(1) are
// contiguous, and alinea(0)..alinea(18) are the last entries before TControlCount.
bool isLine(int t) { return t >= Talinea_0 && t < TControlCount; }
bool isInnerLabel(int t) { return t >= Ttexto_0 && t <= Tatcond_1; }

// The second modulo keeps the result in 0–59 even for a negative count: -5 % 60 is -5, +60 gives
// 55, and 55 % 60 stays 55.
int secondOfMinute(Context& c) { return ((c.host.secondsOfDay() % 60) + 60) % 60; }

}  // namespace

const std::vector<TutorialScene>& TutorialScenes() {
    // Built once on first call and shared by every later call.
    static const std::vector<TutorialScene> scenes = buildScenes();
    return scenes;
}

const std::vector<TutorialStep>& TutorialScript() {
    static const std::vector<TutorialStep> script = buildScript();
    return script;
}

const char* TutorialControlName(TutorialControl t) {
    // Names are indexed by the TutorialControl value; the static_assert keeps the table the same
    // length as the enum, and out-of-range values get an empty string.
    static const char* const names[] = {
        "Picture1",      "Picture2",      "Picture3",    "Picture4",    "Picture5",    "Picture6",
        "ainicio",       "acuadro",       "trabajo1(0)", "trabajo1(1)", "trabajo1(2)", "trabajo1(3)",
        "acondicion(0)", "acondicion(1)", "Picture7",    "acursor",     "ven_int",     "texto(0)",
        "texto(1)",      "texto(2)",      "texto(3)",    "atcond(0)",   "atcond(1)",   "Label2",
        "describe",      "alinea(0)",     "alinea(1)",   "alinea(2)",   "alinea(3)",   "alinea(4)",
        "alinea(5)",     "alinea(6)",     "alinea(7)",   "alinea(8)",   "alinea(9)",   "alinea(10)",
        "alinea(11)",    "alinea(12)",    "alinea(13)",  "alinea(14)",  "alinea(15)",  "alinea(16)",
        "alinea(17)",    "alinea(18)"};
    static_assert(sizeof(names) / sizeof(names[0]) == TControlCount);
    return (t >= 0 && t < TControlCount) ? names[t] : "";
}

void SetTutorialDesignState(AnimacioModel& m) {
    // Resetting the whole model also clears Playing, the step index, the pause and the printed
    // lines before the controls are laid out.
    m = AnimacioModel{};
    auto& k = m.controls;
    k.resize(TControlCount);
    k[TPicture1] = box(90, 990, 675, 600, true);
    k[TPicture2] = box(765, 960, 615, 630, true);
    k[TPicture3] = box(90, 1635, 630, 630, true);
    k[TPicture4] = box(735, 1635, 645, 615, true);
    k[TPicture5] = box(75, 2280, 630, 645, true);
    k[TPicture6] = box(735, 2280, 630, 630, true);
    k[Tainicio] = box(3960, 1155, 1050, 570, true);
    k[Tacuadro] = box(5970, 1200, 3075, 1095, true);
    k[Ttrabajo1_0] = box(4065, 1935, 870, 390, false);
    k[Ttrabajo1_1] = box(5385, 3045, 870, 390, false);
    k[Ttrabajo1_2] = box(2610, 3015, 870, 390, false);
    k[Ttrabajo1_3] = box(5355, 4440, 870, 390, false);
    k[Tacondicion_0] = box(4080, 2565, 840, 480, false);
    k[Tacondicion_1] = box(5385, 3600, 840, 480, false);
    k[TPicture7] = box(4215, 5760, 600, 540, false);
    k[Tacursor] = box(2520, 1995, 300, 405, true);
    k[Tven_int] = box(1740, 1560, 5685, 4455, false);
    // Labels inside their boxes, placed within them.
    k[Ttexto_0] = box(90, 90, 675, 210, false, "Instruction");
    k[Ttexto_1] = box(75, 60, 675, 210, false, "Instruction");
    k[Ttexto_2] = box(75, 60, 675, 210, false, "Instruction");
    k[Ttexto_3] = box(90, 75, 675, 210, false, "Instruction");
    k[Tatcond_0] = box(150, 180, 0, 0, false, "Condition");
    k[Tatcond_1] = box(120, 150, 0, 0, false, "Condition");
    k[TLabel2] = box(120, 5220, 2055, 510, true, "Press click to begin");
    k[Tdescribe] = box(8610, 2925, 2085, 195, false, "Choice structure");
    // Row i gives x1, y1, x2, y2 of alinea(i).
    const double lines[19][4] = {
        {4500, 2085, 4500, 1710}, {4500, 2595, 4500, 2220}, {5790, 2820, 4950, 2820}, {5820, 3210, 5820, 2835},
        {3090, 2820, 4065, 2805}, {3090, 3195, 3090, 2820}, {5760, 3810, 5760, 3435}, {5775, 4470, 5775, 4095},
        {5790, 5010, 5790, 4830}, {5775, 5040, 5130, 5040}, {5145, 5055, 5145, 3825}, {5145, 3840, 5400, 3840},
        {6570, 3855, 6240, 3870}, {6570, 5205, 6570, 3885}, {6555, 5220, 5760, 5220}, {5760, 5430, 5760, 5220},
        {3030, 5505, 3030, 3420}, {3060, 5490, 5760, 5475}, {4500, 5895, 4500, 5520}};
    for (int i = 0; i < 19; ++i) k[Talinea(i)] = line(lines[i][0], lines[i][1], lines[i][2], lines[i][3]);
    // Z values follow enum order, so a BringToFront, which takes the next nextZ, always lands
    // above every control numbered so far.
    for (int i = 0; i < TControlCount; ++i) k[i].Z = m.nextZ++;
}

// Maps each inner label to the box it sits in; texto(2) and texto(3) map crosswise, matching the
// scenes that show trabajo1(3) with texto(2). Other controls get TControlCount, meaning none.
TutorialControl TutorialContainerOf(TutorialControl t) {
    switch (t) {
        case Ttexto_0: return Ttrabajo1_0;
        case Ttexto_1: return Ttrabajo1_1;
        case Ttexto_2: return Ttrabajo1_3;
        case Ttexto_3: return Ttrabajo1_2;
        case Tatcond_0: return Tacondicion_0;
        case Tatcond_1: return Tacondicion_1;
        default: return TControlCount;
    }
}

void PreloadTutorial(Context& c) { LoadHelpWindow(c, HelpWin::animacio); }

void ShowTutorial(Context& c) { ShowHelpWindow(c, HelpWin::animacio); }

bool PlayTutorial(Context& c) {
    const HelpWindowState& w = c.help[HelpWin::animacio];
    AnimacioModel& m = c.help.animacio;
    // Starting again resets StepIndex and clears any pause left from an earlier run.
    if (!w.Loaded || !w.Visible || m.Playing) return false;
    m.Playing = true;
    m.StepIndex = 0;
    m.Pausing = false;
    return true;
}

bool ClickTutorial(Context& c, double x, double y) {
    AnimacioModel& m = c.help.animacio;
    // The controls must be laid out by SetTutorialDesignState first, or the lookups below would go
    // out of range.
    if (m.Playing || m.controls.size() != static_cast<size_t>(TControlCount)) return false;
    for (int i = 0; i < TControlCount; ++i) {
        // Inner labels hold positions relative to their box and lines have zero size, so only the
        // top-level boxes are hit-tested.
        if (isLine(i) || isInnerLabel(i)) continue;
        const Control& k = m.controls[i];
        // A click on a visible box does not start playback; e.g. (4000, 1200) falls inside ainicio
        // (3960–5010, 1155–1725) and returns false.
        if (k.Visible && x >= k.Left && x < k.Left + k.Width && y >= k.Top && y < k.Top + k.Height) return false;
    }
    return PlayTutorial(c);
}

bool CloseTutorial(Context& c) {
    if (c.help.animacio.Playing) return false;
    // Returns true even when the window was already unloaded.
    if (c.help[HelpWin::animacio].Loaded) UnloadHelpWindow(c, HelpWin::animacio);
    return true;
}

const TutorialStep* NextTutorialStep(const Context& c) {
    const AnimacioModel& m = c.help.animacio;
    // Shows the step AdvanceTutorial would run next, without running it.
    if (!m.Playing || m.StepIndex >= TutorialScript().size()) return nullptr;
    return &TutorialScript()[m.StepIndex];
}

TutorialStatus AdvanceTutorial(Context& c) {
    AnimacioModel& m = c.help.animacio;
    if (!m.Playing) return TutorialStatus::Idle;
    const std::vector<TutorialStep>& script = TutorialScript();
    // Past the last step the window is unloaded.
    if (m.StepIndex >= script.size()) {
        UnloadHelpWindow(c, HelpWin::animacio);
        return TutorialStatus::Finished;
    }
    const TutorialStep& st = script[m.StepIndex];
    // st.control must index a laid-out control, which every step built above does.
    Control& k = m.controls[st.control];
    switch (st.op) {
        case TutorialOp::Show: k.Visible = true; break;
        case TutorialOp::Hide: k.Visible = false; break;
        case TutorialOp::SetLeft: k.Left = st.a; break;
        case TutorialOp::MoveBy:
            k.Left += st.a;
            k.Top += st.b;
            break;
        case TutorialOp::SetCaption: k.Text = st.text; break;
        // The first call starts the pause from the current second and returns Waiting without
        // moving on. Later calls keep returning Waiting until the pause is done, then clear
        // Pausing and advance. A pause already done at its start falls through on the same call.
        case TutorialOp::Pause: {
            const int second = secondOfMinute(c);
            if (!m.Pausing) {
                m.Pausing = true;
                m.Pause.start(st.a, second);
                if (!m.Pause.done(second)) return TutorialStatus::Waiting;
            } else if (!m.Pause.done(second)) {
                return TutorialStatus::Waiting;
            }
            m.Pausing = false;
            break;
        }
        case TutorialOp::Print: m.venIntLines.push_back(st.text); break;
        case TutorialOp::LoadPicture: {
            // A missing or unreadable picture leaves the box as it was.
            const std::string path = c.g.WorkFolder + st.text;
            int w = 0, h = 0;
            if (ReadBitmapSize(path, w, h)) {
                k.Picture = path;
                // Sizes go from pixels to control units at 15 per pixel, e.g. 100 px wide gives
                // 1500.
                k.Width = w * 15.0;
                k.Height = h * 15.0;
                m.venIntFirstShownLine = m.venIntLines.size();
            }
            break;
        }
        case TutorialOp::BringToFront: k.Z = m.nextZ++; break;
        case TutorialOp::SendToBack: k.Z = 0; break;
        case TutorialOp::EndMessage: c.host.messageBox("End Demo", "Trazalin", MsgButtons::OK, MsgIcon::None); break;
        case TutorialOp::Unload:
            UnloadHelpWindow(c, HelpWin::animacio);
            // Finished is returned without advancing StepIndex; the unload already ended the run.
            return TutorialStatus::Finished;
    }
    ++m.StepIndex;
    return TutorialStatus::Stepped;
}

// Reads only the first 26 bytes and requires the "BM" signature. The DIB header size at offset 14
// picks the layout: 12 means 16-bit signed width and height at 18 and 20, and 40 or more means
// 32-bit values at 18 and 22.
bool ReadBitmapSize(const std::string& path, int& width, int& height) {
    std::ifstream f(path, std::ios::binary);
    unsigned char h[26] = {};
    if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    if (h[0] != 'B' || h[1] != 'M') return false;
    auto u16 = [&](int o) { return static_cast<uint32_t>(h[o] | (h[o + 1] << 8)); };
    // Little-endian assembly: bytes 0x7B 0x01 at an offset give 0x017B = 379.
    auto u32 = [&](int o) { return u16(o) | (u16(o + 2) << 16); };
    const uint32_t headerSize = u32(14);
    long w = 0, hgt = 0;
    if (headerSize == 12) {
        w = static_cast<int16_t>(u16(18));
        hgt = static_cast<int16_t>(u16(20));
    } else if (headerSize >= 40) {
        w = static_cast<int32_t>(u32(18));
        // A negative height marks a top-down bitmap, so its absolute value is the height.
        hgt = std::labs(static_cast<long>(static_cast<int32_t>(u32(22))));
    } else {
        return false;
    }
    // Sizes of zero or less, or over 20000, are rejected, and width and height are left untouched.
    if (w <= 0 || hgt <= 0 || w > 20000 || hgt > 20000) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hgt);
    return true;
}

}  // namespace tz
