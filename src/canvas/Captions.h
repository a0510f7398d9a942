#pragma once
// Captions of the canvas: the labels TEXTO (conditions, FOR headers, CASE
// selectors and option values, the program name in TEXTO(0)) and the events of
// the instruction boxes cajatexto. The canvas widget calls the event entries
// below with the control's index; everything else happens in the context.
#include <string>

#include "state/Context.h"
#include "store/BufferHold.h"  // SelectionGuard

namespace tz {

// Event entries of the canvas window.
void TEXTO_Click(Context& c, int index);       // SelectCaptionOwner
void TEXTO_DblClick(Context& c, int index);    // EditElementCaption
void TEXTO_MouseMove(Context& c, int index);   // ShowCaptionTip
void INICIO_DblClick(Context& c, int index);   // RenameProgram
void cajatexto_Click(Context& c, int index);   // SelectProcessBox
void cajatexto_DblClick(Context& c, int index);  // OpenInstructionEditor
void cajatexto_MouseDown(Context& c, int index); // ShowProcessBoxTip
// The user changed the text of box `index` in place: the front has put the new
// text (stored form, CR LF between lines) into scene.cajatexto[index].Text.
// Texts set by the program must not come here.
void cajatexto_Change(Context& c, int index);

// Caption handlers.
void SelectCaptionOwner(Context& c, int index);
void EditElementCaption(Context& c, int index);
void ShowCaptionTip(Context& c, int index);
void RenameProgram(Context& c, int index);

// Width of the record field that holds the caption of an owner of this kind
// (70, 15 or 30); 0 for a kind without a caption field.
int CaptionFieldWidth(int kind);

// "«" and "»" separate the fields and sections of a project text, so a typed
// text keeps neither: they become "<" and ">", as the record fields store them.
std::string SanitizeTypedText(std::string text);

// Brings the tool window UTILES to the front.
void BringToolWindowForward(Context& c);

// Reads "gener.DAT" from record 1 into ElementBuffer until a record with this
// caption index is read whose kind is a process box (processBox) or is not one.
// True on a hit: ElementBuffer holds it and the file stands just after it.
bool FindCaptionElement(Context& c, int index, bool processBox);

}  // namespace tz
