#pragma once
// Paints the element scene from the model: images, caption labels, instruction
// boxes and connector lines in z-order, then the marker MARCA.
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/Scene.h"
#include "canvas/Selection.h"

namespace tz::front {

class ScenePainter {
public:
    ScenePainter();
    // The painter's origin is the canvas's top-left corner, in pixels; only
    // controls that meet `exposed` (pixels) are painted.
    void paint(QPainter& p, Scene& s, const QRect& exposed);
    // The face of caption labels and instruction boxes.
    static QFont captionFont();

private:
    struct Item {
        uint64_t z;
        int what;  // 0 image, 1 label, 2 box, 3 line
        int array;
        const Control* k;
    };
    const QPixmap& symbol(int array);
    // A caption or instruction text as the painter shows it.
    const QString& shown(const std::string& cp1252);
    std::vector<Item> items_;
    QPixmap symbols_[9];
    QFont font_;
    std::unordered_map<std::string, QString> texts_;
};

}  // namespace tz::front
