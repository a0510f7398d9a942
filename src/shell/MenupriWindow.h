#pragma once
// MENUPRI, the main window: a strip across the top of the screen with the menu bar.
#include <QHash>
#include <QWidget>

#include "shell/TopLevelsQt.h"

class QAction;
class QMenuBar;
class QMenu;

namespace tz::front {

class Front;
class CodeView;

class MenupriWindow : public QWidget, public PlacedWindow {
    Q_OBJECT
public:
    explicit MenupriWindow(Front& f);
    // A menu item or a menu by its name (A_NUEVO, EJAVA, vminimizar, ARCHIVO, ...).
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QMenuBar* menuBar() const { return bar_; }
    // The code view beneath the menu bar (generated code, language buttons).
    CodeView* codeView() const { return codeView_; }
    void syncFromModel();
    // The window became the active one: it comes to the front and lays itself out.
    void activated();
    // The strip's outer height as the window manager frames it: the model's,
    // or more where the frame would leave the menu bar no room or the window
    // manager keeps the strip higher.
    int stripHeight() const;
    // Whether the window is the strip, not the code view as high as the screen.
    bool isStrip() const;
    QRect placeOuter(const QRect& outer) const override;
    int minClientHeight() const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Front& f_;
    QMenuBar* bar_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    CodeView* codeView_ = nullptr;
};

}  // namespace tz::front
