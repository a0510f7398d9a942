#pragma once
// The conversion's windows on the desktop: the tool window's Convert button,
// the source-text window controlfuente and the processed-lines window
// lineasprocesadas. One instance per front, made when the front is built.
#include <QElapsedTimer>
#include <QObject>

#include "core/Context.h"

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

    Front& f_;
    QToolButton* ctransf_ = nullptr;
    QWidget* controlfuente_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QWidget* lineasprocesadas_ = nullptr;
    QListWidget* listaprocesadas_ = nullptr;
    QPushButton* csalir_ = nullptr;
    QElapsedTimer processedShown_;
    // Each window is centred on the screen the first time it shows; the user may move it.
    bool controlfuentePlaced_ = false;
    bool processedPlaced_ = false;
};

}  // namespace tz::front
