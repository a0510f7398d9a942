#pragma once
// A help window built from its design: the help menu, a help page or the About
// box. Its labels and buttons are widgets; its pictures and pointer lines are painted.
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "help/Help.h"

namespace tz::front {

class HelpPageWindow : public QDialog {
    Q_OBJECT
public:
    // `owner`: the window it belongs to, which it stands in front of and
    // which the window manager minimises and restores it with.
    explicit HelpPageWindow(const HelpWindowSpec& design, QWidget* owner = nullptr);
    const HelpWindowSpec& design() const { return design_; }
    // Places the window as its design says: centred on the screen, or at its place.
    void placeOnScreen();
    // Where the window draws its picture i of the design.
    QRect pictureRect(size_t i) const;
    // The room the client area leaves right of the texts and pictures nearest its right edge, in pixels.
    static constexpr int kRightMargin = 8;

signals:
    // A button of the window by its name ("Command1", "cmdOK", ...).
    void commandClicked(const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    const HelpWindowSpec& design_;
    std::vector<QImage> pictures_;  // drawn once, by the design's pictures
};

}  // namespace tz::front
