#pragma once
// A list of text lines shown in a QListWidget at the cost of the rows in view:
// the tool window's listing and the main window's code both use it. Every row
// takes the height of the first and the width of the widest line, measured
// once per change from the longest lines, so that the view lays out no row it
// does not show; a change replaces only the rows that differ from the lines
// shown, in one insertion.
#include <string>
#include <vector>

class QListWidget;

namespace tz::front {

class ListingRows {
public:
    // Prepares `list` for rows of one size.
    explicit ListingRows(QListWidget* list);
    // Shows `lines` (Windows-1252) in place of the lines shown. Cheap when they are the same.
    void show(const std::vector<std::string>& lines);
    // Measures the rows again (after a change of font).
    void remeasure();
    const std::vector<std::string>& shown() const { return shown_; }

private:
    QListWidget* list_;
    std::vector<std::string> shown_;
};

}  // namespace tz::front
