#pragma once
// The Qt front of the program: the three windows over one context. Every event
// handler of a window calls the core and then refresh(), which shows the model
// again (window places, states and order, the canvas view, the palette, lists).
#include <QObject>
#include <QPointer>
#include <QSize>
#include <map>
#include <set>
#include <functional>

class QWidget;
class QWindow;
#include <string>

#include "state/Context.h"
#include "shell/CanvasEvents.h"
#include "shell/MinimiseRestore.h"
#include "shell/TopLevelsQt.h"
#include "shell/WorkFolderLock.h"

namespace tz {
class InstructionEditorWindow;
}

namespace tz::front {

class CodePanelQt;
class HelpFront;
class MenupriWindow;
class MesaWindow;
class ProjectDialogWindow;
class UtilesWindow;

class Front : public QObject {
    Q_OBJECT
public:
    explicit Front(Context& c);
    ~Front() override;

    // Runs the start-up on the model and shows the windows. Returns 0 when the
    // program runs, otherwise the exit code (start-up already told the user).
    int start(const std::string& workFolder);
    // Shows the model again; cheap when nothing changed.
    void refresh();
    // Stacks the windows again in the model's front-to-back order at the next
    // refresh, also when that order has not changed: after an activation, which
    // the window manager may stack in its own way, or a restore.
    void restack() { appliedOrder_.clear(); }
    // A window's activation ran on the model: the windows stand in the model's
    // order again and show the model.
    void showActivation() {
        restack();
        refresh();
    }
    // Whether an activation of one of the three windows (the window system's
    // WindowActivate) is the user's, so that the window's activation runs. It is
    // not when the program ran that activation already and asked the window
    // system for it (activationHandled): the window system's activation that
    // follows is the echo of the program's own request. Only the very next
    // activation can be that echo; any other window's activation ends the wait.
    bool takeActivation(QWidget* w);
    // Does what the window policy answered to an activation; whether the
    // window's own activation runs.
    bool carryOutActivation(MinimiseRestore::Act act);
    // The program ran the activation of `w` itself (a click on the menu strip of
    // an inactive main window, a restore from the taskbar) and now asks the
    // window system to make `w` the active window.
    void activationHandled(QWidget* w);
    // The program is minimised and the window system brings one of its
    // windows back (the main window's taskbar entry, or another window's): the
    // main window's activation brings the whole program back, the windows
    // still iconified return behind the main window, which takes the
    // activation. Until the user's next press or key, the activation of
    // another of the three windows is held: the window manager may activate a
    // window it maps again (the main window then asks for the activation
    // back), and only a press or key in that window shows the activation was
    // the user's.
    // `byOther`: another window than the main window was restored, which the
    // window manager may have made the active one.
    void restoreProgram(bool byOther = false);
    // Ends the event loop with exit code 0, after releasing the work folder.
    void endProgram();
    // Whether the timers of the windows' pictures (the palette's blink, the
    // Show and Hide buttons' frames) tick: while the program is minimised
    // nobody sees them, and they rest until it is restored.
    bool picturesTick() const { return !programMinimised(); }
    bool ended() const { return ended_; }
    // Runs a command of the core, then shows the model again, or ends the
    // program when the command asked for it.
    void run(const std::function<void(Context&)>& command);

    Context& context() { return c_; }
    CanvasMouse& mouse() { return mouse_; }
    MenupriWindow* menupri() { return menupri_; }
    MesaWindow* mesa() { return mesa_; }
    UtilesWindow* utiles() { return utiles_; }
    InstructionEditorWindow* formtrab() { return formtrab_; }
    ProjectDialogWindow* dialogo() { return dialogo_; }
    HelpFront* help() { return help_; }
    CodePanelQt* codePanel() { return codePanel_; }
    const MinimiseRestore& minimiseRestore() const { return restore_; }

    // What closing the main window does: the exit prompts.
    std::function<void()> onCloseRequest;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What was last applied of a window's model frame, so that the front moves a
    // window only when the model moved it (the window manager may adjust places).
    struct Applied {
        double left = -1e9, top = -1e9, width = -1, height = -1;
        int state = -1;
        bool visible = false;
        OuterFrame* frame = nullptr;  // keeps the window's outer frame where the model put it
    };
    // Whether the window came back from minimised.
    bool applyFrame(QWidget* w, const WindowFrame& f, bool fixedSize);
    void applyWindows();
    // The three windows and the windows and boxes that belong to them.
    bool isProgramWindow(const QWidget* w) const;
    // The window policy learns that the program shows or hides a top-level window.
    void noteShown(QWidget* w, bool shown);
    void showAgain(QWidget* w);
    // A window the model restores from minimised.
    void comeBack(QWidget* w);
    // The window manager's states of the window are followed (once per window).
    void watchStates(QWidget* w);
    void statesChanged(QWidget* w);
    void iconify(QWidget* w);
    void windowManagerStateChanged(QWidget* w);
    void restoreAfterTime();
    void showRestoredWindows();
    // Whether the window system shows the window now, by the events it sent.
    bool mappedNow(const QWidget* w) const;
    static MinimiseRestore::Window key(const QObject* w) { return w; }
    // The window's key, forgotten when the window is destroyed.
    MinimiseRestore::Window known(QWidget* w);
    void forgetWindow(QObject* o);
    // The minimise and restore state follows the model's window states.
    void syncPhase();
    bool minimisedByWindowManager(QWidget* w);
    // The toolkit reports one of the program's windows minimised by the window system.
    void iconifiedByWindowManager(QWidget* w);
    void runActivation(QWidget* w);
    // A window of the program was exposed or hidden on the screen.
    void mapped(QWindow* win);
    bool programMinimised() const;
    std::map<const QWidget*, Applied> applied_;
    Context& c_;
    CanvasMouse mouse_;
    WorkFolderLock lock_;
    MenupriWindow* menupri_ = nullptr;
    MesaWindow* mesa_ = nullptr;
    UtilesWindow* utiles_ = nullptr;
    InstructionEditorWindow* formtrab_ = nullptr;
    ProjectDialogWindow* dialogo_ = nullptr;
    HelpFront* help_ = nullptr;
    CodePanelQt* codePanel_ = nullptr;  // the tool window's code panel controls
    std::vector<std::string> appliedOrder_;
    std::set<const QWidget*> watchedStates_;  // windows whose window-manager states are watched
    QWidget* restoreBy_ = nullptr;  // the window whose restore waits for the server's time
    MinimiseRestore restore_{nullptr};  // minimise, restore and the activations they hold
    // Minimize waits for the window manager to iconify the main or canvas
    // window before it hides the tool window.
    bool toolHideAwaited_ = false;
    // The windows shown name their owners in the order they stand in
    // (ChainOwners), once the events being handled are done.
    void chainOwners();
    bool chainAwaited_ = false;
    // Windows a restore asked the window manager to activate, which it held
    // iconified though mapped: once the last of them is shown again, the
    // windows are stacked in the program's order and the main window asks
    // for the activation.
    std::set<const QWidget*> comingBack_;
    bool started_ = false;
    // Once the window manager has mapped the windows shown at start-up, the
    // main window asks again for the activation if it has not the keyboard,
    // unless the user pressed a button or a key in one of the windows by then.
    bool startActivationAwaited_ = false;
    bool userInputSeen_ = false;
    void activateAfterStartUp();
    // The windows the program shows, back to front, in the order they stand in.
    std::vector<QWidget*> stackingOrder() const;
    bool refreshing_ = false;
    bool ended_ = false;
};

}  // namespace tz::front
