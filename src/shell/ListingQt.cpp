#include "shell/ListingQt.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/CodePage.h"

namespace tz::front {

namespace {

QString text(const std::string& cp1252) { return QString::fromUtf8(cp1252ToUtf8(cp1252)); }

// The lines with the most characters are the ones that can be widest: only
// they are measured.
constexpr size_t kMeasured = 32;
// Beyond this many rows to take out and put in, the list is filled anew: one
// row taken out of a long list moves every row after it.
constexpr size_t kMostReplaced = 256;

}  // namespace

ListingRows::ListingRows(QListWidget* list) : list_(list) {
    // The view asks the first row for every row's size.
    list_->setUniformItemSizes(true);
}

void ListingRows::remeasure() {
    const int n = list_->count();
    if (n == 0) return;
    // The view takes one row as the sample of all (which one is its own
    // choice): the first and the last carry the size, the measure taken
    // without the size the last measure left on them.
    QListWidgetItem* const carriers[] = {list_->item(0), list_->item(n - 1)};
    for (QListWidgetItem* item : carriers) item->setData(Qt::SizeHintRole, QVariant());
    std::vector<int> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rows[static_cast<size_t>(i)] = i;
    const size_t k = std::min(kMeasured, rows.size());
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(k), rows.end(), [this](int a, int b) {
        return shown_[static_cast<size_t>(a)].size() > shown_[static_cast<size_t>(b)].size();
    });
    const QSize firstSize = list_->sizeHintForIndex(list_->model()->index(0, 0));
    int width = firstSize.width();
    for (size_t i = 0; i < k; ++i)
        width = std::max(width, list_->sizeHintForIndex(list_->model()->index(rows[i], 0)).width());
    for (QListWidgetItem* item : carriers) item->setSizeHint(QSize(width, firstSize.height()));
}

void ListingRows::show(const std::vector<std::string>& lines) {
    if (lines == shown_) return;
    // The rows alike at the start and at the end stay; the rest are replaced.
    const size_t common = std::min(lines.size(), shown_.size());
    size_t head = 0;
    while (head < common && lines[head] == shown_[head]) ++head;
    size_t tail = 0;
    while (tail < common - head && lines[lines.size() - 1 - tail] == shown_[shown_.size() - 1 - tail]) ++tail;
    if ((shown_.size() - head - tail) + (lines.size() - head - tail) > kMostReplaced) head = tail = 0;
    const int from = static_cast<int>(head);
    const int removed = static_cast<int>(shown_.size() - head - tail);
    {
        // The selection is the caller's to set: the rows' changes do not pass
        // for the user's.
        const QSignalBlocker block(list_);
        if (removed == list_->count()) list_->clear();
        else
            for (int i = from + removed - 1; i >= from; --i) delete list_->takeItem(i);
        QStringList added;
        added.reserve(static_cast<qsizetype>(lines.size() - head - tail));
        for (size_t i = head; i < lines.size() - tail; ++i) added << text(lines[i]);
        if (!added.isEmpty()) list_->insertItems(from, added);
    }
    shown_ = lines;
    remeasure();
}

}  // namespace tz::front
