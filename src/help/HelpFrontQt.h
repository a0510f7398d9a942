#pragma once
// The help windows, the About box and the tutorial window on screen: each is
// created when the model loads it, shown, hidden or brought to the front as the
// model says, and destroyed when the model unloads it.
#include <QObject>
#include <QPointer>
#include <array>

#include "state/Context.h"

class QWidget;

namespace tz::front {

class HelpFront : public QObject {
    Q_OBJECT
public:
    // `owner`: the window the help pages belong to (the main window): they
    // stand in front of it and go and come back with it.
    HelpFront(Context& c, QObject* parent = nullptr, QWidget* owner = nullptr);
    ~HelpFront() override;
    // Shows the model's help windows again.
    void sync();
    // The window of a help window while it is loaded, nullptr otherwise.
    QWidget* window(HelpWin w) const { return windows_[static_cast<int>(w)]; }

private:
    QWidget* create(HelpWin w);
    void command(HelpWin w, const QString& name);
    Context& c_;
    QWidget* owner_;
    std::array<QPointer<QWidget>, kHelpWinCount> windows_{};
    std::array<int, kHelpWinCount> raised_{};
};

}  // namespace tz::front
