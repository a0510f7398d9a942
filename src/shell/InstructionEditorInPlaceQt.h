#pragma once
// Typing into a process box in place: one text box that lies over the painted
// instruction box being edited. Every change the user types is handed to the
// core, which stores it; texts the program sets are shown without that.
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <functional>

#include "state/Context.h"

namespace tz {

class InPlaceInstructionBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // `canvas` is the canvas surface (one pixel per 15 canvas twips);
    // `refresh` shows the model again after an event reached the core.
    InPlaceInstructionBox(Context& c, QWidget* canvas, std::function<void()> refresh);

    // Opens box `index` for typing, over its place on the canvas. Called after
    // the canvas delivered the click on the painted box.
    void edit(int index);
    // Follows the model: place, visibility and text, without storing anything.
    void syncFromModel();
    // The box being typed into, -1 when none.
    int boxIndex() const { return index_; }
    void stopEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void onTextChanged();
    void setShownText(const std::string& stored);

    Context& c_;
    std::function<void()> refresh_;
    int index_ = -1;
    bool settingText_ = false;
    QElapsedTimer opened_;
};

}  // namespace tz
