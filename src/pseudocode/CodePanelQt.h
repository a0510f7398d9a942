#pragma once
// The code panel's controls in the tool window: the Encode button, the pan bar
// under the listing, the animated Show and Hide buttons with their timers, and
// the press on a listed line. The tool window owns the widgets; the model's
// handlers do the work and refresh() shows the result.
#include <QObject>
#include <QString>

class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class QWidget;

namespace tz::front {

class Front;

class CodePanelQt : public QObject {
    Q_OBJECT
public:
    // Builds the panel's controls on the tool window, whose list is `listacod`.
    CodePanelQt(Front& f, QWidget* utiles, QListWidget* listacod);
    void syncFromModel();

    QPushButton* codificar() const { return codificar_; }
    QToolButton* ampliar() const { return ampliar_; }
    QToolButton* comprimir() const { return comprimir_; }
    QScrollBar* panBar() const { return hscroll_; }
    QTimer* timer3() const { return timer3_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Shows a frame picture from the work folder, or the design picture for "".
    void showPicture(QToolButton* button, const QString& file);
    void pressListedLine();

    Front& f_;
    QWidget* utiles_;
    QListWidget* listacod_;
    QPushButton* codificar_;
    QToolButton* ampliar_;
    QToolButton* comprimir_;
    QScrollBar* hscroll_;
    QTimer* timer2_;
    QTimer* timer3_;
    QString ampliarShown_, comprimirShown_;  // picture file each button shows
    bool ampliarStale_ = false, comprimirStale_ = false;
    bool syncing_ = false;
};

}  // namespace tz::front
