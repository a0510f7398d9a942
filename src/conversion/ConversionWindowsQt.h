#pragma once
// The conversion's windows on the desktop: the tool window's Convert button,
// the source-text window controlfuente and the processed-lines window
// lineasprocesadas. One instance per front, made when the front is built.
#include <QObject>
#include <QPointer>

#include "state/Context.h"

class QFocusEvent;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace tz::front {

class Front;

class ConversionWindows : public QObject, public ConversionView {
    Q_OBJECT
public:
    explicit ConversionWindows(Front& f);
    ~ConversionWindows() override;

    // ConversionView.
    void focusCanvas() override;
    void syncWindows() override;
    void showProcessedLines() override;

    QToolButton* convertButton() const { return ctransf_; }
    QWidget* sourceWindow() const { return controlfuente_; }
    QPlainTextEdit* sourceText() const { return text1_; }
    QPushButton* drawButton() const { return command1_; }
    QPushButton* exitButton() const { return cancelar_; }
    QWidget* processedWindow() const { return lineasprocesadas_; }
    QListWidget* processedList() const { return listaprocesadas_; }
    QPushButton* processedExitButton() const { return csalir_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildSourceWindow(QWidget* owner);
    void buildProcessedWindow(QWidget* owner);
    void draw();
    // The canvas's focus event, or the press in the canvas window that tells a
    // held activation was the user's.
    bool filterCanvasFocus(QFocusEvent* e);
    void noteUserInput(QObject* watched, QEvent* e);

    Front& f_;
    QToolButton* ctransf_ = nullptr;
    QWidget* controlfuente_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QWidget* lineasprocesadas_ = nullptr;
    QListWidget* listaprocesadas_ = nullptr;
    QPushButton* csalir_ = nullptr;
    QPointer<QWidget> canvas_;
    QPointer<QWidget> canvasWindow_;
    // How the canvas window's next activation is taken after a stopped run has
    // shown the processed-lines window. The run hid the source-text window and
    // closed the box that told why it stopped; the window system may answer by
    // activating the canvas window whenever it gets to it: that activation is
    // the program's own echo and must not take the processed-lines window away.
    enum class CanvasEcho {
        None,      // every activation of the canvas window is the user's
        Expected,  // the next one is the echo, unless the user acts first
        Held,      // one was held back as the echo; a press in the canvas window
                   // that follows it shows it was the user's click
    };
    CanvasEcho echo_ = CanvasEcho::None;
    // Each window is centred on the screen the first time it shows; the user may move it.
    bool controlfuentePlaced_ = false;
    bool processedPlaced_ = false;
};

}  // namespace tz::front
