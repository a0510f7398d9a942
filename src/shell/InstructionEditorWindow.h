#pragma once
// The instruction editor formtrab: a modeless dialog in front of the canvas
// window where a process box's whole text is written, one statement a line.
#include <QPointer>
#include <QWidget>

#include "shell/KeyboardClaim.h"
#include "state/Context.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tz {

namespace front {
class OuterFrame;
}

class InstructionEditorWindow : public QWidget, public InstructionEditorView {
    Q_OBJECT
public:
    // `mesa` is the canvas window; the editor stays in front of it.
    InstructionEditorWindow(Context& c, QWidget* mesa);
    ~InstructionEditorWindow() override;

    void showEditor() override;
    void closeEditor() override;
    // To the front with the focus on Accept; activated too, unless the editor is
    // just losing the activation to another window.
    void bringForward() override;

    QPlainTextEdit* textBox() const { return text_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Widget text ("\n" between lines, Unicode) and stored text (CR LF, Windows-1252).
    static std::string toStored(const QString& widgetText);
    static QString toWidget(const std::string& stored);

signals:
    // Accept or Cancel changed the box's text: the canvas shows it again.
    void boxTextChanged(int boxIndex);

protected:
    bool event(QEvent* e) override;
    // Watches the program's input and activations for the editor's claim on the keyboard.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Stands the buttons whole in what the window manager's frame leaves of the
    // window's design size.
    void placeButtons();
    void onAccept();
    void onCancel();

    Context& c_;
    QLabel* label_;
    QPlainTextEdit* text_;
    QPushButton* accept_;
    QPushButton* cancel_;
    bool losingActivation_ = false;  // inside the editor's own deactivation
    // The editor lost the activation while the text had the focus, which went
    // to Accept, and no press elsewhere has asked for Accept since.
    bool textFocusLent_ = false;
    front::OuterFrame* frame_;
    // The top-level window of the user's last press, when the last input was a press.
    QPointer<QWidget> pressedWindow_;
    KeyboardClaim claim_;
};

}  // namespace tz
