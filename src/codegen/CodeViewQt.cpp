/*
 * Builds the code view of the main window and the source-language picker window, and keeps both in
 * step with the shared Context. Each button runs a command through Front::run. CodeView::run then
 * calls syncFromModel, which copies the model's code lines, logo name, caption, Language-button
 * picture and picker frame into the widgets. The shownLogo_, shownCaption_ and shownButtonPicture_
 * names remember what is on screen, so a picture is loaded only when its name changes. The picker
 * is made lazily, the first time its frame is marked Loaded.
 */
#include "codegen/CodeViewQt.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "codegen/CodeGen.h"
#include "codegen/LanguageArtQt.h"
#include "platform/CodePage.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"
#include "shell/ListingQt.h"
#include "shell/UtilesWindow.h"

namespace tz::front {

namespace {

// Model strings are stored in code page 1252, so they go through UTF-8 before becoming a QString.
QString text(const std::string& cp1252) { return QString::fromUtf8(cp1252ToUtf8(cp1252)); }

QLabel* label(QWidget* parent, const char* caption, double left, double top) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

// The icon is drawn 6 pixels narrower and lower than the button, so it sits inside the button's
// frame.
QToolButton* pictureButton(QWidget* parent, int language, const char* name, const char* tip, double left,
                           double top, double width, double height) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    const QRect r = pxRect(left, top, width, height);
    b->setGeometry(r);
    b->setIcon(QPixmap::fromImage(art::languagePicture(language, r.width() - 6, r.height() - 6)));
    b->setIconSize(r.size() - QSize(6, 6));
    return b;
}

// Loads a picture of the work folder into a label or button; a missing or
// unreadable file leaves the picture it shows.
bool loadPicture(const std::string& folder, const std::string& name, QPixmap& out) {
    // Returns false for a name with no file or a file that will not load; callers change a picture
    // only on true.
    const QString path = findWorkFolderPicture(folder, name);
    return !path.isEmpty() && out.load(path);
}

}  // namespace

// The folder text is joined directly to the name, so workFolder must end with a separator. An
// exact path is tried first; otherwise the first file whose name matches without regard to case is
// returned. An empty name gives an empty result without touching the disk.
QString findWorkFolderPicture(const std::string& workFolder, const std::string& name) {
    if (name.empty()) return {};
    const QString folder = QString::fromUtf8(workFolder);
    const QString want = QString::fromUtf8(cp1252ToUtf8(name));
    if (QFileInfo::exists(folder + want)) return folder + want;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(want, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

SourcePickerWindow::SourcePickerWindow(Front& f, QWidget* transientParent)
    : QWidget(transientParent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), f_(f) {
    setObjectName(QStringLiteral("lenguajefuente"));
    setWindowTitle(QStringLiteral("Select Language Source"));
    // Size and place are given in twips and turned into pixels by pxRect; the window has a fixed
    // size.
    const QRect frame = pxRect(240, 6825, 3825, 585);
    setFixedSize(frame.size());
    move(frame.topLeft());
    struct Def {
        int language;
        const char* name;
        const char* tip;
        double left;
        void (*pick)(Context&);
    };
    const Def defs[] = {
        {Php, "btnphp", "PHP", -24, PickPhpSource},
        {FoxPro, "btnfox", "Visual FoxPro", 756, PickFoxProSource},
        {VisualBasic, "btnvb", "VB- .Net", 1512, PickVisualBasicSource},
        {Java, "btnjava", "JAVA", 2280, PickJavaSource},
        {Delphi, "btndelphi", "Delphi / Pascal", 3036, PickDelphiSource},
    };
    // Six slots let the language number index the vector directly; slot 0 stays null.
    buttons_.assign(6, nullptr);
    for (const Def& d : defs) {
        QToolButton* b = pictureButton(this, d.language, d.name, d.tip, d.left, 0, 744, 564);
        buttons_[static_cast<size_t>(d.language)] = b;
        // The command's function pointer is captured by value, so each button keeps its own
        // command after the loop ends.
        connect(b, &QToolButton::clicked, this, [this, pick = d.pick] { f_.run(pick); });
    }
}

bool SourcePickerWindow::event(QEvent* e) {
    // Losing activation while shown runs the hide command, which clears the picker's Visible flag
    // in the model.
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        f_.run(HideSourceLanguagePicker);
    }
    return QWidget::event(e);
}

CodeView::CodeView(Front& f, QWidget* parent) : QWidget(parent), f_(f) {
    setObjectName(QStringLiteral("codeView"));
    listacod_ = new QListWidget(this);
    listacod_->setObjectName(QStringLiteral("listacod"));
    listacod_->setGeometry(pxRect(360, 840, 11355, 5295));
    listacod_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette pal = listacod_->palette();
    pal.setColor(QPalette::Text, Qt::red);
    listacod_->setPalette(pal);
    // ListingRows fills listacod from the model's code lines on each sync.
    listing_ = std::make_unique<ListingRows>(listacod_);

    command1_ = new QPushButton(QStringLiteral("Copy to clipboard"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(pxRect(5640, 360, 1095, 495));
    // The caption fits the narrow button in a small face.
    QFont small = command1_->font();
    small.setPixelSize(9);
    command1_->setFont(small);
    command1_->setStyleSheet(QStringLiteral("padding: 0px"));
    // Going through run rather than f_.run refreshes the view after the copy.
    connect(command1_, &QPushButton::clicked, this, [this] { run(CopyCodeToClipboard); });

    struct Def {
        int language;
        const char* name;
        const char* tip;
        double left;
        void (*run)(Context&);
    };
    const Def defs[] = {
        {Php, "cphp", "php", 2880, SwitchToPhpAndGenerate},
        {FoxPro, "cfox", "foxpro", 4080, SwitchToFoxProAndGenerate},
        {VisualBasic, "cvb", "VB / .NET", 5280, SwitchToVisualBasicAndGenerate},
        {Java, "cjava", "Java", 6480, SwitchToJavaAndGenerate},
        {Delphi, "cdelphi", "Delphi/Pascal", 7680, SwitchToDelphiAndGenerate},
    };
    buttons_.assign(6, nullptr);
    for (const Def& d : defs) {
        QToolButton* b = pictureButton(this, d.language, d.name, d.tip, d.left, 6840, 975, 735);
        buttons_[static_cast<size_t>(d.language)] = b;
        connect(b, &QToolButton::clicked, this, [this, cmd = d.run] { run(cmd); });
    }

    label(this, "Change language", 120, 7080)->setObjectName(QStringLiteral("Label1"));
    label(this, "Current language", 480, 360)->setObjectName(QStringLiteral("llenguaje"));
    ilenguaje_ = new QLabel(this);
    ilenguaje_->setObjectName(QStringLiteral("ilenguaje"));
    ilenguaje_->setGeometry(pxRect(2880, 240, 900, 555));
    ilenguaje_->setScaledContents(true);
    // The language in force from the start, which a conversion reads.
    const Context& start = f_.context();
    // Any TargetLanguage outside Delphi..Php shows the FoxPro badge. This first logo is drawn in
    // code at the 60x37 size of the logon2 pictures; later syncs load files from the work folder.
    const int language = start.g.TargetLanguage >= Delphi && start.g.TargetLanguage <= Php ? start.g.TargetLanguage : FoxPro;
    ilenguaje_->setPixmap(QPixmap::fromImage(art::languagePicture(language, 60, 37)));
    // Seeding shownCaption_ keeps the first sync from setting the same text again. shownLogo_
    // starts empty, so the first sync loads any logo file the model names.
    shownCaption_ = start.menupri.tlenguajeCaption;
    tlenguaje_ = label(this, shownCaption_.c_str(), 3840, 360);
    tlenguaje_->setObjectName(QStringLiteral("tlenguaje"));
    // The tool window's Language button, in the free area under its code panel.
    if (UtilesWindow* utiles = f.utiles()) {
        btnopclenguaje_ = new QToolButton(utiles);
        btnopclenguaje_->setObjectName(QStringLiteral("btnopclenguaje"));
        btnopclenguaje_->setText(QStringLiteral("Language"));
        btnopclenguaje_->setToolTip(QStringLiteral("Change Language Source"));
        btnopclenguaje_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        btnopclenguaje_->setGeometry(pxRect(600, 6720, 1000, 700));
        connect(btnopclenguaje_, &QToolButton::clicked, this, [this] { run(ShowSourceLanguagePicker); });
    }

    // The notice stands in three close lines: a small face keeps them apart.
    const struct {
        const char *name, *caption;
        double left, top;
    } notice[] = {{"Label4", "!!! WARNING !!!", 8280, 240},
                  {"Label2", "Only modified the code", 7920, 390},
                  {"Label3", " for control structures", 7920, 600}};
    // The label is sized again after the font change, because label() sized it in the default
    // face.
    for (const auto& n : notice) {
        QLabel* l = label(this, n.caption, n.left, n.top);
        l->setObjectName(QString::fromLatin1(n.name));
        QFont small = l->font();
        small.setPixelSize(10);
        l->setFont(small);
        l->adjustSize();
    }
}

CodeView::~CodeView() = default;

// Every command sent from this view is followed by a full refresh of the widgets.
void CodeView::run(void (*command)(Context&)) {
    f_.run(command);
    syncFromModel();
}

void CodeView::syncFromModel() {
    const Context& c = f_.context();
    const Menupri& m = c.menupri;
    listing_->show(m.listacod.items);
    // The new name is stored even when its file fails to load, so the old picture stays and no
    // retry happens until the name changes.
    if (m.ilenguajePicture != shownLogo_) {
        shownLogo_ = m.ilenguajePicture;
        QPixmap pm;
        if (loadPicture(c.g.WorkFolder, shownLogo_, pm)) ilenguaje_->setPixmap(pm);
    }
    if (m.tlenguajeCaption != shownCaption_) {
        shownCaption_ = m.tlenguajeCaption;
        tlenguaje_->setText(text(shownCaption_));
        tlenguaje_->adjustSize();
    }
    syncLanguageButton();
    syncPicker();
}

void CodeView::syncLanguageButton() {
    const Context& c = f_.context();
    QToolButton* button = btnopclenguaje_;
    // A null button or an unchanged picture name ends the work here.
    if (!button || c.utiles.btnopclenguajePicture == shownButtonPicture_) return;
    shownButtonPicture_ = c.utiles.btnopclenguajePicture;
    QPixmap pm;
    if (loadPicture(c.g.WorkFolder, shownButtonPicture_, pm)) {
        button->setIcon(pm);
        button->setIconSize(pm.size());
    }
}

void CodeView::syncPicker() {
    const WindowFrame& w = f_.context().lenguajefuente;
    // Until the model marks the picker as Loaded, no window exists and picker() returns null.
    if (!w.Loaded) return;
    // Made once, with the top-level window as transient parent; later syncs only show or hide it.
    if (!picker_) picker_ = new SourcePickerWindow(f_, window());
    // The window is shown or hidden only when the model's Visible flag differs from the window's
    // own state, so repeated syncs change nothing.
    if (w.Visible && !picker_->isVisible()) {
        picker_->show();
        picker_->raise();
        // Only an active window learns that it lost the focus.
        picker_->activateWindow();
    } else if (!w.Visible && picker_->isVisible()) {
        picker_->hide();
    }
}

}  // namespace tz::front
