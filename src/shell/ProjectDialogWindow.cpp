/*
 * A Qt window that mirrors the model's Dialogo state (caption, name, folder, file list, which
 * accept button shows) and passes each user action to a model function through f_.run.
 * syncFromModel copies the model into the widgets and rebuilds a list only when its contents
 * differ from what was last shown. listing_ makes the list handlers ignore signals while that
 * rebuild runs. folderEntries builds the folder list from the disk, and each item carries its full
 * path in Qt::UserRole for the double-click to follow.
 */
#include "shell/ProjectDialogWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "shell/FrontQt.h"
#include "shell/Menus.h"
#include "store/ProjectDialog.h"

namespace tz::front {

namespace fs = std::filesystem;

ProjectDialogWindow::ProjectDialogWindow(Front& f, QWidget* transientParent)
    : QWidget(transientParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), f_(f) {
    setObjectName(QString::fromLatin1(kProjectDialog));
    setWindowTitle(QStringLiteral("Save"));

    auto* label1 = new QLabel(QStringLiteral("Name"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    // This default name stands until the first sync writes the model's Text1.
    text1_ = new QLineEdit(QStringLiteral("Program1.tzl"), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    auto* label3 = new QLabel(QStringLiteral("Directory"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFrameShape(QFrame::Box);
    dir1_ = new QListWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    save_ = new QPushButton(QStringLiteral("accept"), this);
    save_->setObjectName(QStringLiteral("B_ACEPTAR"));
    // The two accept buttons share a place; syncFromModel shows them by SaveVisible and
    // OpenVisible.
    open_ = new QPushButton(QStringLiteral("accept"), this);
    open_->setObjectName(QStringLiteral("CARGA"));
    open_->hide();
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("b_cancela"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(2);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(text1_, 1, 0);
    // The file list spans rows 2 and 3 of the left column, and the buttons take row 3 on the
    // right.
    grid->addWidget(file1_, 2, 0, 2, 1);
    grid->addWidget(label3, 0, 1);
    grid->addWidget(label2_, 1, 1);
    grid->addWidget(dir1_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(open_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // textEdited fires only for the user's typing, not for setText, so the text that sync writes
    // is not echoed back into the model.
    connect(text1_, &QLineEdit::textEdited, this,
            [this](const QString& t) { f_.context().dialogo.Text1 = t.toStdString(); });
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (listing_) return;
        const int row = file1_->row(item);
        // The row index works because file1_ is built in the order of d.Files.
        f_.run([row](Context& c) { PickProjectFile(c, row); });
    });
    // A click lists the chosen folder's files again; a double-click (or Enter)
    // goes into the folder. The list is rebuilt after the event has finished.
    connect(dir1_, &QListWidget::itemClicked, this, [this] {
        if (listing_) return;
        // The clicked item is not used; the model's current folder is followed again.
        f_.run([](Context& c) { FollowProjectFolder(c, c.dialogo.Folder); });
    });
    connect(dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (listing_) return;
        const std::string path = item->data(Qt::UserRole).toString().toStdString();
        // The path is copied out now, because the rebuild that chooseFolder leads to clears dir1_
        // and destroys this item.
        QTimer::singleShot(0, this, [this, path] { chooseFolder(path); });
    });
    connect(save_, &QPushButton::clicked, this, [this] { f_.run(SaveProjectFromDialog); });
    connect(open_, &QPushButton::clicked, this, [this] { f_.run(OpenProjectFromDialog); });
    connect(cancel_, &QPushButton::clicked, this, [this] { f_.run(CancelProjectDialog); });
}

WindowFrame ProjectDialogWindow::frameOf(const Dialogo& d) {
    WindowFrame w;
    w.Left = 1305;
    w.Top = 2445;
    w.Width = 6705;
    w.Height = 2430;
    // The size and place are fixed, and Visible needs Loaded too.
    w.Loaded = d.Loaded;
    w.Visible = d.Loaded && d.Visible;
    w.Caption = d.Caption;
    return w;
}

void ProjectDialogWindow::chooseFolder(const std::string& folder) {
    // The dialog may have been unloaded between the double-click and this deferred call.
    if (!f_.context().dialogo.Loaded) return;
    f_.run([folder](Context& c) { FollowProjectFolder(c, folder); });
}

std::vector<std::pair<std::string, QString>> ProjectDialogWindow::folderEntries(const std::string& folder) {
    std::vector<std::pair<std::string, QString>> out;
    // For "/home/a", the entries are "/", "  home" and "    a", each with its full path, and the
    // subfolders of a come after them, indented six spaces.
    const fs::path p = fs::path(folder).lexically_normal();
    fs::path at;
    int depth = 0;
    auto indent = [](int d) { return QString(d * 2, QLatin1Char(' ')); };
    for (const fs::path& part : p) {
        // A trailing separator leaves an empty final part, which would otherwise add an entry and
        // one level of depth.
        if (part.empty()) continue;
        at /= part;
        const std::string shown = part.string();
        out.emplace_back(at.string(), indent(depth) + QString::fromStdString(shown));
        ++depth;
    }
    std::vector<std::string> subfolders;
    std::error_code ec;
    // The error_code form stops at the first error and throws nothing, so an unreadable folder
    // lists only its ancestors.
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code de;
        const std::string name = it->path().filename().string();
        // Entries whose names start with a dot are skipped, and so are non-directories and entries
        // whose type check fails.
        if (name.empty() || name[0] == '.' || !it->is_directory(de)) continue;
        subfolders.push_back(name);
    }
    // Sorting is by byte value, so capital letters come before lower case.
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& name : subfolders)
        out.emplace_back((p / name).string(), indent(depth) + QString::fromStdString(name));
    return out;
}

void ProjectDialogWindow::syncFromModel() {
    const Dialogo& d = f_.context().dialogo;
    if (!d.Loaded) {
        // Unloaded: the next load lists its folder afresh.
        shownFolder_.clear();
        shownFiles_.clear();
        return;
    }
    // Any item signal that arrives before this is cleared is dropped by the handlers above.
    listing_ = true;
    const QString caption = QString::fromStdString(d.Caption);
    // Compared before setting, so that setText does not move the cursor while the user types the
    // same name.
    if (windowTitle() != caption) setWindowTitle(caption);
    const QString name = QString::fromStdString(d.Text1);
    if (text1_->text() != name) text1_->setText(name);
    save_->setVisible(d.SaveVisible);
    open_->setVisible(d.OpenVisible);
    // An empty list also forces a rebuild, as on the first show of a folder.
    if (d.Folder != shownFolder_ || dir1_->count() == 0) {
        shownFolder_ = d.Folder;
        label2_->setText(QString::fromStdString(d.Folder));
        dir1_->clear();
        const fs::path current = fs::path(d.Folder).lexically_normal();
        for (const auto& [path, label] : folderEntries(d.Folder)) {
            auto* item = new QListWidgetItem(label, dir1_);
            item->setData(Qt::UserRole, QString::fromStdString(path));
            // Paths are compared component by component after both are normalised, so the current
            // folder is highlighted.
            if (fs::path(path) == current) dir1_->setCurrentItem(item);
        }
    }
    if (d.Files != shownFiles_ || file1_->count() != static_cast<int>(d.Files.size())) {
        shownFiles_ = d.Files;
        file1_->clear();
        for (const std::string& f : d.Files) file1_->addItem(QString::fromStdString(f));
    }
    listing_ = false;
}

void ProjectDialogWindow::closeEvent(QCloseEvent* e) {
    // The dialog has no close box; a close from the keyboard is its Cancel.
    e->ignore();
    f_.run(CancelProjectDialog);
}

void ProjectDialogWindow::keyPressEvent(QKeyEvent* e) {
    // The name box and the lists leave Escape to the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        f_.run(CancelProjectDialog);
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace tz::front
