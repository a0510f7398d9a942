#pragma once
// The Qt front of the program: the three windows over one context. Every event
// handler of a window calls the core and then refresh(), which shows the model
// again (window places, states and order, the canvas view, the palette, lists).
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <map>
#include <functional>

class QWidget;
#include <string>

#include "core/Context.h"
#include "shell/CanvasEvents.h"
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
    // A menu of the menu strip opens or closes. The window system's activations
    // that arrive while a menu is open or just after it closed are echoes of the
    // menu's own focus handling, not the user's: no window takes them as its
    // activation.
    void menuShown(bool open) {
        menuOpen_ = open;
        if (!open) menuClosed_.start();
    }
    // So are the activations of windows that a restore maps again.
    bool activationEcho() const {
        constexpr qint64 kEchoMs = 300, kRestoreMs = 600;
        return menuOpen_ || (menuClosed_.isValid() && menuClosed_.elapsed() < kEchoMs) ||
               (restoredAt_.isValid() && restoredAt_.elapsed() < kRestoreMs);
    }
    // Ends the event loop with exit code 0, after releasing the work folder.
    void endProgram();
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

    // What closing the main window does: the exit prompts.
    std::function<void()> onCloseRequest;

private:
    // What was last applied of a window's model frame, so that the front moves a
    // window only when the model moved it (the window manager may adjust places).
    struct Applied {
        double left = -1e9, top = -1e9, width = -1, height = -1;
        int state = -1;
        bool visible = false;
        QSize margins{0, 0};  // frame minus client, as known when the size was applied
    };
    void applyFrame(QWidget* w, const WindowFrame& f, bool fixedSize);
    void applyWindows();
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
    bool menuOpen_ = false;
    QElapsedTimer menuClosed_;
    bool restored_ = false;  // a window came back from minimised
    QElapsedTimer restoredAt_;
    bool started_ = false;
    bool refreshing_ = false;
    bool ended_ = false;
};

}  // namespace tz::front
