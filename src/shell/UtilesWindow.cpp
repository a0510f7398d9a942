#include "shell/UtilesWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "platform/CodePage.h"
#include "shell/FontsQt.h"
#include "shell/FrontQt.h"
#include "shell/MenupriWindow.h"
#include "shell/FrontUnitsQt.h"
#include "shell/Palette.h"
#include "shell/PictureArtQt.h"
#include "shell/StartUp.h"
#include "shell/WindowHintsQt.h"

namespace tz::front {

void PaletteLabel::mousePressEvent(QMouseEvent* e) { down_ = e->button() == Qt::LeftButton; }

void PaletteLabel::mouseReleaseEvent(QMouseEvent* e) {
    bool click = down_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    down_ = false;
    if (click) emit clicked(image_);
}

namespace {
QString fromModel(const std::string& s) { return QString::fromStdString(cp1252ToUtf8(s)); }

// The window's fixed dialog border, drawn by the window itself: a window
// without a title bar gets no border from the window manager (or none at all
// without one). The controls stand inside it: when the window first shows, they
// move in by the border's width, as the client area of a bordered window lies
// inside its border. The border lets the mouse through.
class DialogBorder : public QWidget {
public:
    explicit DialogBorder(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("DialogBorder"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
        fit();
    }
    static constexpr int kWidth = 3;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && !inset_) {
            inset_ = true;
            for (QObject* o : parentWidget()->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w != this && !w->isWindow())
                    w->move(w->pos() + QPoint(kWidth, kWidth));
        }
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) fit();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        qDrawWinPanel(&p, rect(), palette(), false);
        p.setPen(palette().color(QPalette::Window));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }

private:
    void fit() {
        setGeometry(parentWidget()->rect());
        // Only the edge is painted: the controls inside show through.
        setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
        raise();
    }
    bool inset_ = false;
};
}  // namespace

// Where the work area leaves the window less height than its controls take (a
// small screen with a panel, large fonts), a scroll bar at its right edge
// scrolls the controls, so that each stays in reach; none otherwise. The bar
// stands beside the controls, in a strip the window adds to its design width
// while the bar shows: whether it shows depends on the window's height alone,
// and the strip's width is the bar's own, so the window's width follows from
// its design and never from the width it has at the moment.
class ControlsScroller : public QObject {
public:
    // `stripChanged` is called, once back in the event loop, when the strip
    // the bar needs beside the controls comes or goes.
    ControlsScroller(QWidget* window, std::function<void()> stripChanged)
        : QObject(window), w_(window), bar_(new QScrollBar(Qt::Vertical, window)), stripChanged_(std::move(stripChanged)) {
        bar_->setObjectName(QStringLiteral("ControlsScroll"));
        bar_->hide();
        bar_->setSingleStep(20);
        connect(bar_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v); });
        window->installEventFilter(this);
    }
    // The width the bar takes beside the controls: 0 while it is hidden.
    int strip() const { return strip_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) fit();
        if (e->type() == QEvent::Wheel && bar_->isVisible()) {
            QCoreApplication::sendEvent(bar_, e);
            return true;
        }
        return false;
    }

private:
    bool scrolled(const QWidget* c) const {
        return c != bar_ && !c->isWindow() && c->objectName() != QLatin1String("DialogBorder");
    }
    void fit() {
        int bottom = 0;
        for (QObject* o : w_->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && scrolled(c) && c->isVisibleTo(w_))
                bottom = std::max(bottom, c->geometry().bottom() + 1 + offset_);
        const int need = bottom + DialogBorder::kWidth;
        const int room = w_->height();
        const bool scroll = need > room && room > 0;
        const int width = scroll ? bar_->sizeHint().width() : 0;
        if (width != strip_) {
            strip_ = width;
            // The window is fitted anew outside its own resize.
            QMetaObject::invokeMethod(this, [this] { stripChanged_(); }, Qt::QueuedConnection);
        }
        if (!scroll) {
            bar_->setValue(0);
            bar_->hide();
            return;
        }
        bar_->setGeometry(w_->width() - DialogBorder::kWidth - width, DialogBorder::kWidth, width,
                          room - 2 * DialogBorder::kWidth);
        bar_->setRange(0, need - room);
        bar_->setPageStep(room);
        bar_->show();
        bar_->raise();
    }
    void scrollTo(int v) {
        const int delta = v - offset_;
        if (!delta) return;
        offset_ = v;
        for (QObject* o : w_->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && scrolled(c)) c->move(c->pos() - QPoint(0, delta));
    }
    QWidget* w_;
    QScrollBar* bar_;
    std::function<void()> stripChanged_;
    int strip_ = 0;
    int offset_ = 0;  // how far the controls are scrolled up
};

QRect UtilesWindow::placeOuter(const QRect& outer) const {
    QRect r = outer;
    const QRect area = workArea(this);
    if (const MenupriWindow* strip = f_.menupri(); strip && area.isValid()) {
        const int below = area.top() + strip->stripHeight();
        if (r.top() < below) r.moveTop(below);
    }
    return cutToWorkArea(this, r);
}

int UtilesWindow::minClientWidth() const {
    return px(f_.context().utiles.window.Width) + (scroller_ ? scroller_->strip() : 0);
}

UtilesWindow::UtilesWindow(Front& f, QWidget* transientParent)
    : QFrame(transientParent, Qt::Tool | Qt::FramelessWindowHint), f_(f) {
    setObjectName(QStringLiteral("UTILES"));
    // The canvas window's palette, shown whichever of the program's windows is active.
    ShowAsOwnedWindow(this);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);

    // The palette column: grey backdrop, heading, faded frames, then the pictures.
    auto* shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(pxRect(0, 120, 675, 7245));
    shape1->setAutoFillBackground(true);
    QPalette grey = shape1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    shape1->setPalette(grey);

    auto* label1 = new QLabel(QStringLiteral("Structures"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(pxRect(75, 0, 570, 135));
    QFont small = label1->font();
    small.setPixelSize(7);
    label1->setFont(small);
    QPalette blue = label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label1->setPalette(blue);

    for (const PaletteEntry& e : kPalette) {
        if (!e.frameImage) continue;
        auto* frame = new QLabel(this);
        frame->setObjectName(QStringLiteral("Image%1").arg(e.frameImage));
        frame->setGeometry(pxRect(e.frameLeft, e.frameTop, e.width, e.height));
        frame->setPixmap(QPixmap::fromImage(art::paletteFrameImage(e.code)));
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    images_.assign(9, nullptr);
    shownPicture_.assign(9, QString());
    for (const PaletteEntry& e : kPalette) {
        auto* img = new PaletteLabel(e.image, this);
        img->setObjectName(QStringLiteral("Image%1").arg(e.image));
        img->setGeometry(pxRect(e.left, e.top, e.width, e.height));
        img->setFrameShape(QFrame::Box);
        img->setLineWidth(1);
        img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        img->setPixmap(QPixmap::fromImage(art::paletteImage(e.code, false)));  // the design picture
        img->raise();
        images_[static_cast<size_t>(e.image)] = img;
        connect(img, &PaletteLabel::clicked, this, [this](int image) {
            SelectPaletteStructure(f_.context(), image);
            f_.refresh();
        });
    }

    // The code panel.
    fcodigo_ = new QGroupBox(QStringLiteral("Code"), this);
    fcodigo_->setObjectName(QStringLiteral("Fcodigo"));
    fcodigo_->setGeometry(pxRect(552, 0, 2388, 4395));
    // The code list lies close under the frame's top edge: a small caption stays readable above it.
    QFont captionFont = fcodigo_->font();
    captionFont.setPixelSize(7);
    fcodigo_->setFont(captionFont);
    listacod_ = new QListWidget(fcodigo_);
    listacod_->setObjectName(QStringLiteral("listacod"));
    listacod_->setGeometry(pxRect(45, 120, 2130, 3855));
    listing_ = std::make_unique<ListingRows>(listacod_);
    fcodigo_->stackUnder(shape1);
    letras_ = new QComboBox(this);
    letras_->setObjectName(QStringLiteral("letras"));
    letras_->setEditable(true);
    letras_->setInsertPolicy(QComboBox::NoInsert);
    letras_->setGeometry(pxRect(600, 4500, 996, 285));
    tamletra_ = new QComboBox(this);
    tamletra_->setObjectName(QStringLiteral("tamletra"));
    tamletra_->setGeometry(pxRect(1575, 4500, 495, 270));
    QFont fontBoxFont(QStringLiteral("MS Serif"));
    fontBoxFont.setPointSizeF(6.75);
    letras_->setFont(fontBoxFont);
    useSlimArrow(letras_);
    // The box's own text ("Ms Serif") differs from the entry's only in case: leaving it picks nothing.
    letras_->completer()->setCaseSensitivity(Qt::CaseSensitive);
    useSlimArrow(tamletra_);
    // Only a user's pick runs the handlers here; picks by program call them directly.
    connect(letras_, &QComboBox::activated, this, [this](int i) {
        f_.context().utiles.letras.ListIndex = i;
        SetPseudocodeFont(f_.context());
        f_.context().utiles.letrasText = letras_->currentText().toStdString();
        f_.refresh();
    });
    connect(tamletra_, &QComboBox::activated, this, [this](int i) {
        f_.context().utiles.tamletra.ListIndex = i;
        SetPseudocodeFontSize(f_.context());
        f_.refresh();
    });

    letras_->raise();
    tamletra_->raise();

    // The pointer readout.
    auto* xl = new QLabel(QStringLiteral("X"), this);
    xl->setGeometry(pxRect(600, 4860, 150, 240));
    lx_ = new QLabel(this);
    lx_->setObjectName(QStringLiteral("lx"));
    lx_->setGeometry(pxRect(750, 4860, 800, 240));
    auto* yl = new QLabel(QStringLiteral("Y"), this);
    yl->setGeometry(pxRect(1600, 4860, 150, 240));
    ly_ = new QLabel(this);
    ly_->setObjectName(QStringLiteral("ly"));
    ly_->setGeometry(pxRect(1750, 4860, 800, 240));

    // "Selected Text": a copy of the clicked caption or instruction, for display.
    auto* selected = new QLabel(QStringLiteral("Selected Text"), this);
    selected->setGeometry(pxRect(600, 5160, 1800, 240));
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setGeometry(pxRect(600, 5400, 2100, 1200));

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(500);
    // A blink changes the palette's pictures alone: only they are shown again,
    // so that a blinking palette costs nothing however large the chart.
    connect(timer1_, &QTimer::timeout, this, [this] {
        BlinkPaletteSelection(f_.context());
        syncPalette();
    });
    new DialogBorder(this);
    scroller_ = new ControlsScroller(this, [this] { OuterFrame::refitWindow(this); });
}

void UtilesWindow::syncPalette() {
    Context& c = f_.context();
    Utiles& u = c.utiles;
    for (int i = 1; i <= 8; ++i) {
        PaletteLabel* img = images_[static_cast<size_t>(i)];
        QString want = QString::fromStdString(u.Image[i].Picture);
        if (want != shownPicture_[static_cast<size_t>(i)]) {
            QPixmap pm;
            if (want.isEmpty())
                pm = QPixmap::fromImage(art::paletteImage(kPalette[i - 1].code, false));
            else
                pm.load(QString::fromStdString(c.g.WorkFolder) + want);
            // An unreadable picture keeps the one shown.
            if (!pm.isNull()) img->setPixmap(pm);
            shownPicture_[static_cast<size_t>(i)] = want;
        }
        if (img->isVisibleTo(this) != u.Image[i].Visible) img->setVisible(u.Image[i].Visible);
    }
}

void UtilesWindow::syncFromModel() {
    Context& c = f_.context();
    Utiles& u = c.utiles;
    syncPalette();
    if (const bool run = u.Timer1Enabled && f_.picturesTick(); run != timer1_->isActive()) {
        if (run) timer1_->start();
        else timer1_->stop();
    }

    QFont lf = listacod_->font();
    if (!u.listacodFontName.empty()) lf.setFamily(QString::fromStdString(u.listacodFontName));
    if (u.listacodFontSize > 0) lf.setPointSize(u.listacodFontSize);
    const bool newFont = lf != listacod_->font();
    if (newFont) listacod_->setFont(lf);
    if (u.listacod.items != listing_->shown()) listing_->show(u.listacod.items);
    else if (newFont) listing_->remeasure();
    if (listacod_->currentRow() != u.listacod.ListIndex) listacod_->setCurrentRow(u.listacod.ListIndex);
    listacod_->setEnabled(u.listacod.Enabled);

    auto fill = [](QComboBox* box, const ListModel& m, std::vector<std::string>& shown) {
        QSignalBlocker block(box);
        if (m.items != shown) {
            box->clear();
            for (const std::string& s : m.items) box->addItem(QString::fromStdString(s));
            shown = m.items;
        }
        if (box->currentIndex() != m.ListIndex) box->setCurrentIndex(m.ListIndex);
    };
    fill(letras_, u.letras, shownFonts_);
    fill(tamletra_, u.tamletra, shownSizes_);
    QString lt = QString::fromStdString(u.letrasText);
    if (letras_->currentText() != lt) {
        QSignalBlocker block(letras_);
        letras_->setEditText(lt);
    }
    lx_->setText(QString::fromStdString(u.lx));
    ly_->setText(QString::fromStdString(u.ly));
    QString selected = fromModel(u.Text1).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text1_->toPlainText() != selected) text1_->setPlainText(selected);
}

bool UtilesWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && f_.context().utiles.window.Loaded && f_.takeActivation(this))
        activated();
    return QFrame::event(e);
}

void UtilesWindow::activated() {
    BringWindowToFront(f_.context(), kToolWindow);
    ActivateToolWindow(f_.context());
    f_.showActivation();
}

void UtilesWindow::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace tz::front
