#pragma once
// The user's presses, through the real handlers: a click on an element's image
// selects it, a press on the bare canvas inserts the structure chosen in the
// palette under the selection, a right-button press on a structure closes it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "canvas/Selection.h"
#include "state/Context.h"
#include "insertion/Insertion.h"
#include "store/Queries.h"

namespace tz::test {

// A click on the element's image: it becomes the selection, its kind record in
// its buffer and "gener.DAT" standing just after its record.
inline void clickElement(Context& c, const std::string& key) {
    c.mesa.SearchKey = key;
    FindElementByKey(c);
    ASSERT_EQ(c.mesa.Found, 1) << key;
    const ElementRecord e = c.store.ElementBuffer;
    c.store.get(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
    c.mesa.SearchKey = key;
    FindElementByKey(c);
}

// A press on the canvas with `structure` chosen in the palette.
inline void pressCanvas(Context& c, int structure, double x, double y = 0) {
    c.g.StructureToInsert = structure;
    InsertChosenStructure(c, x, y);
}

// A right-button press on the element: it is selected, then closed.
inline void rightPress(Context& c, const std::string& key, void (*close)(Context&)) {
    clickElement(c, key);
    close(c);
}

// A right-button press on the element's symbol, as the canvas sends it: a
// structure is closed (or told why it cannot be); any other element is left
// alone.
inline void rightPressSymbol(Context& c, const ElementRecord& e) {
    static constexpr std::pair<int, ImageArray> kSymbols[] = {{3, ImageArray::si},
                                                               {4, ImageArray::mientras},
                                                               {5, ImageArray::ini_repe},
                                                               {7, ImageArray::casos},
                                                               {9, ImageArray::POR}};
    for (const auto& [kind, symbol] : kSymbols)
        if (e.Kind == kind) SelectElement(c, symbol, ImageEvent::MouseDown, e.ControlIndex, kRightButton);
}

}  // namespace tz::test
