#include "shell/FrontQt.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <map>

#include "conversion/ConversionWindowsQt.h"
#include "help/HelpFrontQt.h"
#include "platform/CodePage.h"
#include "platform/QtHost.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontUnits.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/MenupriWindow.h"
#include "shell/Menus.h"
#include "shell/MesaWindow.h"
#include "shell/StartUp.h"
#include "shell/UtilesWindow.h"
#include "pseudocode/CodePanelQt.h"
#include "store/ProjectDialogWindow.h"

namespace tz::front {

Front::Front(Context& c) : c_(c) {
    mesa_ = new MesaWindow(*this);
    utiles_ = new UtilesWindow(*this, mesa_);
    menupri_ = new MenupriWindow(*this);
    formtrab_ = new InstructionEditorWindow(c, mesa_);
    connect(formtrab_, &InstructionEditorWindow::boxTextChanged, this, [this] { refresh(); });
    dialogo_ = new ProjectDialogWindow(*this, mesa_);
    new ConversionWindows(*this);  // the Convert button and the conversion's windows
    help_ = new HelpFront(c_, this);  // the help windows, the About box and the tutorial
    codePanel_ = new CodePanelQt(*this, utiles_, utiles_->listacod());
    onCloseRequest = [this] { run(ExitProgram); };
    // A long run lets events through now and then: the windows show its progress.
    if (auto* desktop = dynamic_cast<QtHost*>(&c_.host)) desktop->beforeEvents = [this] { refresh(); };
}

Front::~Front() {
    if (auto* desktop = dynamic_cast<QtHost*>(&c_.host)) desktop->beforeEvents = nullptr;
    delete menupri_;
    delete mesa_;  // owns UTILES and formtrab
}

int Front::start(const std::string& workFolder) {
    int rc = StartProgram(c_, workFolder, lock_);
    if (rc != 0) return rc;
    started_ = true;
    refresh();
    // Once the window manager has framed the windows, their outer sizes can be met.
    QTimer::singleShot(300, this, [this] { refresh(); });
    return 0;
}

void Front::endProgram() {
    if (ended_) return;
    ended_ = true;
    // No window's own close handling runs any more.
    for (QWidget* w : {static_cast<QWidget*>(dialogo_), static_cast<QWidget*>(utiles_),
                       static_cast<QWidget*>(mesa_), static_cast<QWidget*>(menupri_)})
        w->hide();
    lock_.release();
    c_.store.closeAll();
    QCoreApplication::exit(0);
}

void Front::run(const std::function<void(Context&)>& command) {
    if (ended_) return;
    command(c_);
    if (c_.g.ProgramEndRequested) endProgram();
    else refresh();
}

void Front::applyFrame(QWidget* w, const WindowFrame& f, bool fixed) {
    Applied& a = applied_[w];
    // The window manager's frame is known only once the window is shown.
    QSize margins = w->isVisible() ? w->frameGeometry().size() - w->geometry().size() : QSize(0, 0);
    if (f.Left != a.left || f.Top != a.top || f.Width != a.width || f.Height != a.height || margins != a.margins) {
        a.margins = margins;
        a.left = f.Left;
        a.top = f.Top;
        a.width = f.Width;
        a.height = f.Height;
        // The model speaks of outer frames; Qt sizes the client area.
        QRect outer = pxRect(f.Left, f.Top, f.Width, f.Height);
        QSize client(std::max(1, outer.width() - margins.width()), std::max(1, outer.height() - margins.height()));
        if (fixed) w->setFixedSize(client);
        else w->resize(client);
        w->move(outer.topLeft());
    }
    if (f.Visible != a.visible) {
        a.visible = f.Visible;
        w->setVisible(f.Visible);
    }
    if (f.Visible && f.WindowState != a.state) {
        if (a.state == kStateMinimised) {
            restored_ = true;
            restoredAt_.start();
        }
        a.state = f.WindowState;
        // Window managers do not iconify tool windows: the tool window hides instead.
        const bool tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        // A window manager may iconify the tool window together with the canvas
        // window it belongs to.
        if (tool && f.WindowState == kStateMinimised) w->hide();
        else if (f.WindowState == kStateMinimised) w->showMinimized();
        else if (w->isMinimized()) w->showNormal();
        else if (tool) w->show();
    }
}

void Front::applyWindows() {
    applyFrame(mesa_, c_.mesa.window, false);
    applyFrame(utiles_, c_.utiles.window, true);
    applyFrame(menupri_, c_.menupri.window, true);
    if (restored_) {
        // Restored windows stand in the model's order again, also once the
        // window manager has mapped them.
        restored_ = false;
        restack();
        QTimer::singleShot(200, this, [this] {
            // A window the window manager did not map again is asked once more.
            const std::pair<QWidget*, const WindowFrame*> frames[] = {
                {mesa_, &c_.mesa.window}, {utiles_, &c_.utiles.window}, {menupri_, &c_.menupri.window}};
            for (const auto& [w, f] : frames)
                if (!ended_ && f->Visible && f->WindowState != kStateMinimised && (w->isMinimized() || !w->isVisible()))
                    w->showNormal();
            restack();
            refresh();
            // The window manager may have given the focus to a window it mapped
            // again; the main window, restored by the user, keeps it.
            if (!ended_ && menupri_->isVisible() && !menupri_->isActiveWindow() && QApplication::activeWindow() &&
                (QApplication::activeWindow() == mesa_ || QApplication::activeWindow() == utiles_))
                menupri_->activateWindow();
        });
    }
    if (c_.g.WindowOrder != appliedOrder_) {
        appliedOrder_ = c_.g.WindowOrder;
        // Raise from the back so that the first name ends in front; never activate.
        for (auto it = appliedOrder_.rbegin(); it != appliedOrder_.rend(); ++it) {
            QWidget* w = nullptr;
            if (*it == kMainWindow) w = menupri_;
            else if (*it == kCanvasWindow) w = mesa_;
            else if (*it == kToolWindow) w = utiles_;
            else if (*it == kProjectDialog) w = dialogo_;
            else
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->objectName() == QString::fromStdString(*it)) w = t;
            if (w && w->isVisible()) w->raise();
        }
        // Windows that belong to a window stay in front of it, and a box the
        // program shows stays in front of everything.
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t == menupri_ || t == mesa_ || t == utiles_ || !t->isVisible() || !t->parentWidget()) continue;
            if (t->windowType() == Qt::Popup || t->windowType() == Qt::ToolTip) continue;
            if (t->parentWidget()->window()->isVisible()) t->raise();
        }
        if (QWidget* box = QApplication::activeModalWidget()) box->raise();
    }
}

void Front::refresh() {
    if (!started_ || refreshing_ || ended_) return;
    refreshing_ = true;
    const bool dialogShown = dialogo_->isVisible();
    dialogo_->syncFromModel();
    applyFrame(dialogo_, ProjectDialogWindow::frameOf(c_.dialogo), true);
    if (!dialogShown && dialogo_->isVisible()) dialogo_->activateWindow();
    applyWindows();
    mesa_->syncFromModel();
    utiles_->syncFromModel();
    codePanel_->syncFromModel();
    menupri_->syncFromModel();
    help_->sync();
    refreshing_ = false;
}

}  // namespace tz::front
