/*
 * Turns a mouse event on an element image into a selection by looking up the (image array, event)
 * pair in a fixed table of rules. The rule decides where the scan of "GENER" starts, how the
 * element's kind record is then read, and whether a right-button press closes the structure or
 * brings the tool window forward. SelectElement frames the image first and, if no record matches,
 * puts the buffers, file positions, marker and flag back as they were.
 */
#include "canvas/Selection.h"

#include "state/WindowOrder.h"
#include "store/BufferHold.h"

namespace tz {

// Enum values outside the listed ones fall back to the trabajo array.
ControlArray& ImageArrayOf(Scene& s, ImageArray a) {
    switch (a) {
        case ImageArray::INICIO: return s.INICIO;
        case ImageArray::trabajo: return s.trabajo;
        case ImageArray::si: return s.si;
        case ImageArray::mientras: return s.mientras;
        case ImageArray::ini_repe: return s.ini_repe;
        case ImageArray::repite: return s.repite;
        case ImageArray::casos: return s.casos;
        case ImageArray::OPCION: return s.OPCION;
        case ImageArray::POR: return s.POR;
    }
    return s.trabajo;
}

// ini_repe and repite share kind 5, so both match the same element records; any other value gives
// 0.
int ElementKindOf(ImageArray a) {
    switch (a) {
        case ImageArray::trabajo: return 2;
        case ImageArray::si: return 3;
        case ImageArray::mientras: return 4;
        case ImageArray::ini_repe:
        case ImageArray::repite: return 5;
        case ImageArray::INICIO: return 6;
        case ImageArray::casos: return 7;
        case ImageArray::OPCION: return 8;
        case ImageArray::POR: return 9;
    }
    return 0;
}

namespace {

enum class KindRead { None, ByNumber, ByKey };

// One rule per answered (array, event) pair. For example, si answers only MouseDown, so a click on
// an IF image does nothing and returns false.
struct Row {
    ImageArray array;
    ImageEvent event;
    bool changedFirst;   // step 1
    // Record number in F_GENER at which the element scan starts (1 or 2).
    long scanFrom;       // step 3
    KindRead read;       // step 4
    // Record number in the kind file at which a ByKey scan starts; ignored for None and ByNumber.
    long keyFrom;
    std::function<void(Context&)> ProgramRequests::*close;  // step 5, nullptr: none
    bool toolWindowForward;   // step 6
};

const Row kRows[] = {
    {ImageArray::trabajo, ImageEvent::Click, true, 1, KindRead::ByKey, 1, nullptr, false},
    {ImageArray::INICIO, ImageEvent::Click, true, 1, KindRead::None, 0, nullptr, false},
    {ImageArray::casos, ImageEvent::Click, false, 1, KindRead::ByKey, 2, nullptr, false},
    {ImageArray::casos, ImageEvent::MouseDown, true, 2, KindRead::ByNumber, 0, &ProgramRequests::closeCaseStructure, true},
    {ImageArray::OPCION, ImageEvent::Click, false, 1, KindRead::ByKey, 1, nullptr, false},
    {ImageArray::si, ImageEvent::MouseDown, true, 1, KindRead::ByKey, 1, &ProgramRequests::closeIfStructure, false},
    {ImageArray::mientras, ImageEvent::MouseDown, true, 2, KindRead::ByKey, 1, &ProgramRequests::closeWhileStructure, true},
    {ImageArray::POR, ImageEvent::MouseDown, true, 2, KindRead::ByKey, 1, &ProgramRequests::closeForStructure, true},
    {ImageArray::ini_repe, ImageEvent::Click, false, 2, KindRead::ByNumber, 0, nullptr, true},
    {ImageArray::ini_repe, ImageEvent::MouseDown, false, 2, KindRead::ByNumber, 0, &ProgramRequests::closeRepeatStructure, true},
    {ImageArray::ini_repe, ImageEvent::DragOver, false, 2, KindRead::ByNumber, 0, nullptr, false},
    {ImageArray::repite, ImageEvent::MouseDown, false, 2, KindRead::ByKey, 1, nullptr, false},
};

// Returns the first matching rule, or nullptr for a pair the table does not list.
const Row* findRow(ImageArray a, ImageEvent e) {
    for (const Row& r : kRows)
        if (r.array == a && r.event == e) return &r;
    return nullptr;
}

// The key of the kind record now in kind file f's buffer.
const KeyText& bufferKey(WorkFiles& s, FileNo f) {
    switch (f) {
        case F_TRABAJ: return s.ProcessBuffer.Key;
        case F_IF: return s.IfBuffer.Key;
        case F_WHILE: return s.WhileBuffer.Key;
        case F_REPIT: return s.RepeatBuffer.Key;
        case F_CASOG: return s.CaseBuffer.Key;
        case F_CASOE: return s.CaseOptionBuffer.Key;
        case F_FOR: return s.ForBuffer.Key;
        default: return s.ElementBuffer.Key;
    }
}

}  // namespace

// Returns false only when no rule exists or the image at index is not loaded. It returns true even
// when no record matched, after restoring the previous state.
bool SelectElement(Context& c, ImageArray array, ImageEvent event, int index, int button) {
    const Row* row = findRow(array, event);
    if (!row) return false;
    ControlArray& images = ImageArrayOf(c.scene, array);
    if (!images.IsLoaded(index)) return false;
    const int kind = ElementKindOf(array);
    const FileNo kf = static_cast<FileNo>(kindFile(kind));
    WorkFiles& s = c.store;
    // A scan that finds nothing leaves everything as it was: the records and
    // positions of the two files it reads, the frame and the flag.
    BufferHold records(s, {F_GENER, kf});
    const Control marca = c.scene.MARCA;
    // The marker and the flag are captured before changedFirst and the frame alter them, so a
    // failed scan can put them back.
    const int selectionChanged = c.g.SelectionChanged;

    if (row->changedFirst) c.g.SelectionChanged = 1;
    c.scene.Frame(images[index], FrameKind::Selection);

    bool found = false;
    // Matches on both kind and control index. For example, a casos press on image 3 stops at the
    // first F_GENER record with Kind 7 and ControlIndex 3.
    for (bool ok = s.get(F_GENER, row->scanFrom); ok; ok = s.getNext(F_GENER))
        if (s.ElementBuffer.Kind == kind && s.ElementBuffer.ControlIndex == index) {
            found = true;
            break;
        }
    if (found && row->read != KindRead::None) {
        // ByNumber reads the kind record directly at the element's RecordNumber. ByKey scans the
        // kind file from keyFrom until a record's key equals the element's key.
        if (row->read == KindRead::ByNumber) {
            found = s.get(kf, s.ElementBuffer.RecordNumber);
        } else {
            found = false;
            for (bool ok = s.get(kf, row->keyFrom); ok; ok = s.getNext(kf))
                if (bufferKey(s, kf) == s.ElementBuffer.Key) {
                    found = true;
                    break;
                }
        }
    }
    if (!found) {
        records.restore();
        c.scene.MARCA = marca;
        c.g.SelectionChanged = selectionChanged;
        return true;
    }
    // On success the newly loaded buffers and positions are kept, not rolled back.
    records.release();

    // The button is compared as a whole mask, so a press with right and left together (3) does not
    // close.
    if (event == ImageEvent::MouseDown && row->close && button == kRightButton) {
        c.g.SelectionChanged = 1;
        (c.requests.*(row->close))(c);
    }
    // This step runs on every matched event of rules that set it, whichever button was used.
    if (row->toolWindowForward) {
        c.g.SelectionChanged = 1;
        BringWindowToFront(c, kToolWindow);
    }
    return true;
}

}  // namespace tz
