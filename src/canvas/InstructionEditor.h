#pragma once
// Process-box texts and the instruction editor formtrab.
//
// A text of L characters (CR LF counting two) is stored as its head, the first
// 200 characters in ProcessRecord.Text of "TRABAJ.DAT", and continuation pieces
// in "TRABAUX.DAT": records with the box's key where piece p holds characters
// p*200+1 .. p*200+200. A text longer than 200 has L / 200 live pieces; pieces
// no longer needed read "***" and keep their number. Records are never removed.
#include <string>
#include <vector>

#include "state/Context.h"

namespace tz {

inline constexpr size_t kProcessPieceWidth = 200;
inline constexpr const char* kInstructionEditorWindow = "formtrab";

// Handlers of the instruction boxes and of the editor.
void SelectProcessBox(Context& c, int index);
void OpenInstructionEditor(Context& c, int index);
void ShowProcessBoxTip(Context& c, int index);
void LoadInstructionEditor(Context& c);
void StoreInstructionText(Context& c);    // Accept
void CancelInstructionEdit(Context& c);   // Cancel
void KeepInstructionEditorInFront(Context& c);  // the editor lost the focus

// A press on the canvas or the canvas window's activation while the editor is
// open: the editor comes to the front with the focus on Accept.
void BringInstructionEditorForward(Context& c);

// The diagram is being replaced (New, Open, Undo): the editor closes without
// storing anything, and InstructionEditorOpen becomes 0.
void CloseInstructionEditorWithoutStoring(Context& c);

// Stores the text that the user typed in place into box `index` (head and
// pieces), leaving the selection, the windows and CurrentElement alone.
void StoreTypedProcessText(Context& c, int index);

// Writers of the stored form, for every writer of process texts.
// Head: reads ProcessRecord `recordNumber`, replaces its text, writes it back.
void StoreProcessHead(Context& c, long recordNumber, const std::string& text);
// Pieces of the box with this key: renumbers its records in file order, appends
// the missing ones and marks the surplus dead.
void StoreProcessPieces(Context& c, const KeyText& key, const std::string& text);
// Both.
void StoreProcessText(Context& c, const KeyText& key, long recordNumber, const std::string& text);

// Where a box's pieces lie in "TRABAUX.DAT" (record numbers in file order, piece
// p at index p - 1) and the text length they hold; kept by a writer that appends
// to one box again and again.
struct ProcessPieceRecords {
    std::string key;  // trimmed; empty: nothing known
    size_t length = 0;
    std::vector<long> records;
};
// Text appended to the end of a box's text: `text` is the old text (as last
// stored) with more at its end. The records come out byte for byte as
// StoreProcessText leaves them, but only what changes is written: the head
// while the old text was shorter than a piece, and the pieces from the one that
// held the old end on. `known` carries the piece records from one append to the
// next; when it does not describe this box at this old length, the whole text is
// stored once and the pieces found. False, with nothing written, when the text
// needs more pieces than a piece number holds (32767).
bool AppendProcessText(Context& c, const KeyText& key, long recordNumber, size_t oldLength, const std::string& text,
                       ProcessPieceRecords& known);

}  // namespace tz
