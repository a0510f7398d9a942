#pragma once
// UTILES, the tool window at the left edge: the structure palette with its
// blinking timer, the code panel's list and font lists, and the pointer readout.
#include <QFrame>
#include <QLabel>
#include <QString>
#include <memory>
#include <vector>

#include "shell/ListingQt.h"
#include "shell/TopLevelsQt.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace tz::front {

class Front;
class ControlsScroller;

// A palette picture: a click chooses its structure.
class PaletteLabel : public QLabel {
    Q_OBJECT
public:
    PaletteLabel(int image, QWidget* parent) : QLabel(parent), image_(image) {}
    int image() const { return image_; }
signals:
    void clicked(int image);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int image_;
    bool down_ = false;
};

class UtilesWindow : public QFrame, public PlacedWindow {
    Q_OBJECT
public:
    UtilesWindow(Front& f, QWidget* transientParent);
    // Below the main strip, as the window manager frames it, and above the
    // window manager's taskbar.
    QRect placeOuter(const QRect& outer) const override;
    // The controls keep their design places: the client area is at least as
    // wide as the window's design, however wide a frame the window manager
    // puts around it, and wider by the controls' scroll bar while it shows.
    int minClientWidth() const override;
    void syncFromModel();
    // Shows the palette's pictures as the model has them.
    void syncPalette();
    // The window became the active one: it comes to the front and starts its buttons afresh.
    void activated();

    PaletteLabel* paletteImage(int image) const { return images_[static_cast<size_t>(image)]; }
    QTimer* timer1() const { return timer1_; }
    QListWidget* listacod() const { return listacod_; }
    QComboBox* letras() const { return letras_; }
    QComboBox* tamletra() const { return tamletra_; }
    QLabel* lx() const { return lx_; }
    QLabel* ly() const { return ly_; }
    QPlainTextEdit* text1() const { return text1_; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Front& f_;
    ControlsScroller* scroller_ = nullptr;
    std::vector<PaletteLabel*> images_;  // 1..8
    std::vector<QString> shownPicture_;  // file name each picture shows ("" design)
    QTimer* timer1_;
    QGroupBox* fcodigo_;
    QListWidget* listacod_;
    QComboBox* letras_;
    QComboBox* tamletra_;
    QLabel* lx_;
    QLabel* ly_;
    QPlainTextEdit* text1_ = nullptr;
    std::unique_ptr<ListingRows> listing_;
    std::vector<std::string> shownFonts_, shownSizes_;
};

}  // namespace tz::front
