/*
 * Builds the code panel's controls on the tool window and links them to the model. Each user
 * action changes the model's state or calls a model handler, and then calls f_.refresh(). The
 * action can be a pan, an Encode press, a Show or Hide click, a hover or a press on a listed line.
 * syncFromModel copies the model back onto the widgets, with syncing_ set so that the signals it
 * fires write nothing back. The two 150 ms timers drive the button animations. Each tick marks its
 * button's picture stale so the next sync loads it again.
 */
#include "pseudocode/CodePanelQt.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "pseudocode/CodePanel.h"
#include "pseudocode/Pseudocode.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"

namespace tz::front {

namespace {

// The buttons' design pictures: an arrow to the right (Show) or to the left (Hide).
QPixmap arrowPicture(bool right) {
    // A transparent 24x24 canvas, so only the blue arrow shows on the button face; the left arrow
    // is the right one mirrored about x = 12.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 160));
    p.setPen(Qt::NoPen);
    QPolygonF arrow = right ? QPolygonF({{4, 8}, {13, 8}, {13, 3}, {21, 12}, {13, 21}, {13, 16}, {4, 16}})
                            : QPolygonF({{20, 8}, {11, 8}, {11, 3}, {3, 12}, {11, 21}, {11, 16}, {20, 16}});
    p.drawPolygon(arrow);
    return pm;
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                           bool right) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(arrowPicture(right));
    b->setIconSize(QSize(24, 24));
    // Both buttons get this same rectangle, so which one the user sees depends on visibility and
    // on the stacking set by raise().
    b->setGeometry(pxRect(0, 4320, 600, 600));
    // Without tracking the button would get MouseMove only while a mouse button is held, and
    // hovering would not start its animation.
    b->setMouseTracking(true);
    return b;
}

}  // namespace

CodePanelQt::CodePanelQt(Front& f, QWidget* utiles, QListWidget* listacod)
    : QObject(utiles), f_(f), utiles_(utiles), listacod_(listacod) {
    hscroll_ = new QScrollBar(Qt::Horizontal, utiles);
    hscroll_->setObjectName(QStringLiteral("HScroll1"));
    hscroll_->setGeometry(pxRect(720, 4080, 2070, 228));
    // The model's HScroll1.Value is copied in and out unchanged, so it must stay within 0..32767.
    hscroll_->setRange(0, 32767);
    hscroll_->setSingleStep(1);
    hscroll_->setPageStep(1);
    hscroll_->setTracking(false);  // a drag of the thumb is one change
    hscroll_->raise();
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int v) {
        // syncFromModel's setValue emits valueChanged; without this guard a sync would write the
        // model back and refresh in the middle of a refresh.
        if (syncing_) return;
        f_.context().utiles.HScroll1.Value = v;
        PanPseudocodeList(f_.context());
        f_.refresh();
    });

    codificar_ = new QPushButton(QStringLiteral("Encode"), utiles);
    codificar_->setObjectName(QStringLiteral("codificar"));
    codificar_->setGeometry(pxRect(2070, 4515, 672, 240));
    codificar_->raise();
    connect(codificar_, &QPushButton::clicked, this, [this] {
        RunPseudocodeEncoder(f_.context());
        f_.refresh();
    });

    // Both lie on the same place; "Hide" on top while both show, the panel being in view.
    ampliar_ = pictureButton(utiles, "ampliar", QStringLiteral("Show"), QString::fromUtf8("Mostrar C\u00f3digo"), true);
    comprimir_ = pictureButton(utiles, "comprimir", QStringLiteral("Hide"), QStringLiteral("Hide code"), false);
    ampliar_->raise();
    comprimir_->raise();
    connect(ampliar_, &QToolButton::clicked, this, [this] {
        ShowCodePanel(f_.context());
        f_.refresh();
    });
    connect(comprimir_, &QToolButton::clicked, this, [this] {
        HideCodePanel(f_.context());
        f_.refresh();
    });
    ampliar_->installEventFilter(this);
    comprimir_->installEventFilter(this);

    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(150);
    connect(timer2_, &QTimer::timeout, this, [this] {
        AnimateShowButton(f_.context());
        ampliarStale_ = true;  // the picture is read anew at every tick
        syncFromModel();       // a frame changes the button's picture alone
    });
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(150);
    connect(timer3_, &QTimer::timeout, this, [this] {
        AnimateHideButton(f_.context());
        comprimirStale_ = true;
        syncFromModel();
    });

    // Moves over the window's own surface stop the animations.
    utiles->setMouseTracking(true);
    utiles->installEventFilter(this);

    // The list's selected line follows the user; a press navigates once the
    // list has taken the pressed line as its selection.
    connect(listacod_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_) f_.context().utiles.listacod.ListIndex = row;
    });
    // Mouse presses on a QListWidget arrive at its viewport, not at the list widget itself.
    listacod_->viewport()->installEventFilter(this);
}

bool CodePanelQt::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        if (watched == ampliar_) {
            StartShowButtonAnimation(f_.context());
            f_.refresh();
        } else if (watched == comprimir_) {
            StartHideButtonAnimation(f_.context());
            f_.refresh();
        } else if (watched == utiles_) {
            // Moves that a control passed on to the window are not over its surface;
            // the grey backdrop behind the palette is drawn on the surface.
            auto* me = static_cast<QMouseEvent*>(e);
            // The position is in utiles coordinates, so childAt names the topmost child under the
            // pointer, or null on the bare surface.
            QWidget* over = utiles_->childAt(me->position().toPoint());
            if (!over || over->objectName() == QLatin1String("Shape1")) {
                StopButtonAnimations(f_.context());
                f_.refresh();
            }
        }
    } else if (e->type() == QEvent::MouseButtonPress && watched == listacod_->viewport()) {
        // The filter does not consume the press. The list handles it first, and the queued call
        // runs only after control returns to the event loop.
        QMetaObject::invokeMethod(this, [this] { pressListedLine(); }, Qt::QueuedConnection);
    }
    // The base filter returns false, so every watched event still reaches its widget.
    return QObject::eventFilter(watched, e);
}

void CodePanelQt::pressListedLine() {
    Context& c = f_.context();
    // Read again here because pressing the row already selected fires no currentRowChanged, and
    // ListIndex could lag behind.
    c.utiles.listacod.ListIndex = listacod_->currentRow();
    GoToListedElement(c);
    f_.refresh();
}

void CodePanelQt::showPicture(QToolButton* button, const QString& file) {
    if (file.isEmpty()) {
        // ampliar_ gets the right arrow and any other button the left one, matching the pictures
        // set at construction.
        button->setIcon(arrowPicture(button == ampliar_));
        return;
    }
    QPixmap pm;
    // An unreadable picture keeps the one shown.
    if (pm.load(QString::fromStdString(f_.context().g.WorkFolder) + file)) button->setIcon(pm);
}

void CodePanelQt::syncFromModel() {
    syncing_ = true;
    const Utiles& u = f_.context().utiles;
    listacod_->setGeometry(pxRect(u.listacodLeft, 120, u.listacodWidth, 3855));
    if (hscroll_->value() != u.HScroll1.Value) hscroll_->setValue(u.HScroll1.Value);
    // isVisibleTo(utiles_) ignores whether the tool window itself is shown, so a hidden window
    // does not cause setVisible on every sync.
    if (ampliar_->isVisibleTo(utiles_) != u.ampliarVisible) ampliar_->setVisible(u.ampliarVisible);
    if (comprimir_->isVisibleTo(utiles_) != u.comprimirVisible) comprimir_->setVisible(u.comprimirVisible);

    const QString a = QString::fromStdString(u.ampliarPicture), h = QString::fromStdString(u.comprimirPicture);
    // For example, the Show timer can tick twice while the model keeps the same file name; the
    // name matches ampliarShown_, but ampliarStale_ still forces the reload.
    if (a != ampliarShown_ || ampliarStale_) {
        showPicture(ampliar_, a);
        ampliarShown_ = a;
        ampliarStale_ = false;
    }
    if (h != comprimirShown_ || comprimirStale_) {
        showPicture(comprimir_, h);
        comprimirShown_ = h;
        comprimirStale_ = false;
    }

    const bool tick = f_.picturesTick();
    // Start or stop only when the wanted state differs, because start() on an active QTimer
    // restarts its 150 ms interval and a busy sync would keep delaying the tick.
    if (const bool run = u.Timer2Enabled && tick; run != timer2_->isActive()) run ? timer2_->start() : timer2_->stop();
    if (const bool run = u.Timer3Enabled && tick; run != timer3_->isActive()) run ? timer3_->start() : timer3_->stop();
    syncing_ = false;
}

}  // namespace tz::front
