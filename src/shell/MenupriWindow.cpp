#include "shell/MenupriWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "codegen/CodeViewQt.h"
#include "shell/FrontQt.h"
#include "shell/StartUp.h"

namespace tz::front {

namespace {
struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
};
struct Menu {
    const char* name;
    const char* caption;
    std::initializer_list<Item> items;
};
}  // namespace

MenupriWindow::MenupriWindow(Front& f)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      f_(f) {
    setObjectName(QStringLiteral("MENUPRI"));
    setWindowTitle(QStringLiteral("TRAZALIN"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QMenuBar(this);
    bar_->setNativeMenuBar(false);
    layout->addWidget(bar_);
    codeView_ = new CodeView(f, this);
    layout->addWidget(codeView_, 1);

    const Menu menus[] = {
        {"ARCHIVO", "File",
         {{"A_NUEVO", "New", "Ctrl+N"},
          {"A_ABRIR", "Open", "Ctrl+R"},
          {"A_GRABAR", "Save", "Ctrl+G"},
          {"AGrabacomo", "Save As", nullptr},
          {"nada", "-------------", nullptr},
          {"A_SALIR", "Exit", "Ctrl+S"}}},
        {"EDITAR", "Edit", {{"DESHACE", "Undo", "Ctrl+U"}}},
        {"VENTANAS", "Windows",
         {{"VDIAGRAMA", "Flow chart", nullptr}, {"VCODIGO", "Code", nullptr}, {"Minimiza", "Minimize", "F2"}}},
        {"L_ESPECIAL", "Language",
         {{"EJAVA", "Java", "Ctrl+J"},
          {"EPASCAL", "Pascal/Delphi", "Ctrl+D"},
          {"EFOX", "Visual Fox", nullptr},
          {"EVISUAL", "Visual Basic/ .net", nullptr},
          {"Ephp", "php", nullptr}}},
        {"AYUDA", "Support", {{"afayuda", "Help", nullptr}, {"about", "About Trazalin", nullptr}}},
    };
    for (const Menu& m : menus) {
        QMenu* menu = bar_->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        menus_.insert(QString::fromLatin1(m.name), menu);
        for (const Item& it : m.items) {
            QAction* a = menu->addAction(QString::fromUtf8(it.caption));
            a->setObjectName(QString::fromLatin1(it.name));
            if (it.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
            actions_.insert(QString::fromLatin1(it.name), a);
        }
    }
    // "New" always shows its check mark.
    QAction* nuevo = actions_.value(QStringLiteral("A_NUEVO"));
    nuevo->setCheckable(true);
    nuevo->setChecked(true);
    connect(nuevo, &QAction::triggered, nuevo, [nuevo] { nuevo->setChecked(true); });
    // Two items on the bar itself.
    QAction* dashes = bar_->addAction(QStringLiteral("-----"));
    dashes->setObjectName(QStringLiteral("vxxx"));
    actions_.insert(QStringLiteral("vxxx"), dashes);
    QAction* minimise = bar_->addAction(QStringLiteral("Minimize"));
    minimise->setObjectName(QStringLiteral("vminimizar"));
    actions_.insert(QStringLiteral("vminimizar"), minimise);
}

bool MenupriWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && f_.context().menupri.window.Loaded) {
        LayOutMainWindow(f_.context());
        f_.refresh();
    }
    return QWidget::event(e);
}

void MenupriWindow::syncFromModel() { codeView_->syncFromModel(); }

void MenupriWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (f_.onCloseRequest) f_.onCloseRequest();
}

}  // namespace tz::front
