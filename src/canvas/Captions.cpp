/*
 * Handles the events of the canvas captions TEXTO and passes the instruction-box events to the
 * instruction editor. A caption's owner is found by scanning gener.DAT with FindCaptionElement,
 * which leaves the hit in ElementBuffer. Edits first change the label and are then written into
 * the owner's kind record by storeOwnerCaption. A SelectionGuard puts the previous selection back
 * unless a hit releases it. The program name in TEXTO(0) goes through askProgramName by one of two
 * routes.
 */
#include "canvas/Captions.h"

#include "canvas/InstructionEditor.h"
#include "state/WindowOrder.h"

namespace tz {

namespace {

const char* const kConditionPrompt = "       Input condition     ";
const char* const kConditionTitle = "\xA1 program line !";
const char* const kBlankTitle = "Caution";
// Stored program names are exactly 20 characters: cut to that width, or padded with blanks.
constexpr size_t kProgramNameWidth = 20;

struct NameRoute {
    const char* prompt;
    const char* title;
    const char* blankPrompt;
    // With the cut, only blanks in the kept 20 characters prompt; without it, every blank of the
    // full trimmed text prompts before the final cut.
    bool cutBeforeWalk;  // only the first 20 characters are walked
};
const NameRoute kLabelRoute{"Input Program Name", "\xA1 Attention !", "The space will be replaced by (_) ", true};
const NameRoute kSymbolRoute{"Ingrese el nombre del programa ", "\xA1 Atenci\xF3n !",
                             "The space will be replaced by the character LowLine (_) ", false};

// The image that shows the element in ElementBuffer (a REPEAT: its UNTIL tail).
Control* ownerImage(Context& c) {
    const ElementRecord& e = c.store.ElementBuffer;
    // Kind 5 is looked up in repite; other kinds come from imageArray. The result is null for a
    // kind with no array or an index that is not loaded.
    ControlArray* a = e.Kind == 5 ? &c.scene.repite : c.scene.imageArray(e.Kind);
    if (a == nullptr || !a->IsLoaded(e.ControlIndex)) return nullptr;
    return &(*a)[e.ControlIndex];
}

void frameOwner(Context& c) {
    if (Control* img = ownerImage(c)) c.scene.Frame(*img, FrameKind::Selection);
}

// Puts the owner's caption into its kind record: read, replace the one field,
// write back to the same record number.
void storeOwnerCaption(Context& c) {
    const ElementRecord e = c.store.ElementBuffer;
    int f = kindFile(e.Kind);
    // Kinds without a kind file and process boxes (kind 2) are skipped here.
    if (f == 0 || e.Kind == 2) return;
    FileNo file = static_cast<FileNo>(f);
    // A terminal (kind 6) always lives in record 1 and takes its caption from TEXTO(0), the
    // program name.
    long rec = e.Kind == 6 ? 1 : e.RecordNumber;
    if (rec < 1 || !c.store.get(file, rec)) return;
    const std::string& caption = e.Kind == 6 ? c.scene.TEXTO[0].Text : c.scene.TEXTO[e.CaptionIndex].Text;
    WorkFiles& s = c.store;
    switch (e.Kind) {
        case 3: s.IfBuffer.Condition = caption; break;
        case 4: s.WhileBuffer.Condition = caption; break;
        case 5: s.RepeatBuffer.UntilCondition = caption; break;
        case 6: s.TerminalBuffer.Title = caption; break;
        case 7: s.CaseBuffer.Selector = caption; break;
        case 8: s.CaseOptionBuffer.Value = caption; break;
        case 9: s.ForBuffer.Condition = caption; break;
        // Kinds not listed leave the record unwritten.
        default: return;
    }
    c.store.put(file, rec);
}

// Asks for the program name. True when TEXTO(0) received a new name; false when
// the user cancelled the input box or a blank prompt (the name stays).
bool askProgramName(Context& c, const NameRoute& route) {
    std::optional<std::string> answer = c.host.inputBox(route.prompt, route.title, c.scene.TEXTO[0].Text);
    if (!answer) return false;
    std::string text = *answer;
    if (route.cutBeforeWalk && text.size() > kProgramNameWidth) text.resize(kProgramNameWidth);
    size_t last = text.find_last_not_of(' ');
    // Trailing blanks are dropped first, so only inner blanks prompt.
    text.resize(last == std::string::npos ? 0 : last + 1);
    for (char& ch : text) {
        if (ch != ' ') continue;
        MsgResult r = c.host.messageBox(route.blankPrompt, kBlankTitle, MsgButtons::OKCancel, MsgIcon::Information);
        // Cancelling at any blank drops the whole answer and leaves TEXTO(0) as it was. Example:
        // "my prog  " is trimmed to "my prog", prompts once and becomes "my_prog", then is padded
        // to 20.
        if (r != MsgResult::OK) return false;
        ch = '_';
    }
    text = SanitizeTypedText(text);
    text.resize(kProgramNameWidth, ' ');
    c.scene.TEXTO[0].Text = text;
    return true;
}

}  // namespace

int CaptionFieldWidth(int kind) {
    switch (kind) {
        case 3:
        case 4:
        case 5:
        case 9: return 70;
        case 6:
        case 8: return 30;
        case 7: return 15;
        default: return 0;
    }
}

std::string SanitizeTypedText(std::string text) {
    for (char& ch : text) {
        // The comparison goes through unsigned char so these byte values match whether char is
        // signed or not.
        if (static_cast<unsigned char>(ch) == 0xAB) ch = '<';
        else if (static_cast<unsigned char>(ch) == 0xBB) ch = '>';
    }
    return text;
}

void BringToolWindowForward(Context& c) { BringWindowToFront(c, kToolWindow); }

bool FindCaptionElement(Context& c, int index, bool processBox) {
    WorkFiles& s = c.store;
    // Reads stop at the first record get cannot read; the first matching record wins.
    for (long n = 1; s.get(F_GENER, n); ++n) {
        const ElementRecord& e = s.ElementBuffer;
        if (e.CaptionIndex == index && (e.Kind == 2) == processBox) return true;
    }
    return false;
}

void SelectCaptionOwner(Context& c, int index) {
    SelectionGuard keep(c);
    bool found = FindCaptionElement(c, index, false);
    // Text1 shows the caption even when no owner is found.
    c.utiles.Text1 = c.scene.TEXTO[index].Text;
    if (!found) return;
    keep.release();
    frameOwner(c);
    // The file stands just after the hit, so one less gives the owner's record number.
    c.g.CurrentElement = c.store.position(F_GENER) - 1;
}

void EditElementCaption(Context& c, int index) {
    SelectionGuard keep(c);
    if (!FindCaptionElement(c, index, false)) return;
    keep.release();
    if (index != 0) {
        Control& label = c.scene.TEXTO[index];
        // A cancelled or empty answer leaves the label as it was, but the owner is still framed
        // and its record rewritten.
        std::string answer = c.host.inputBox(kConditionPrompt, kConditionTitle, label.Text).value_or("");
        if (!answer.empty()) {
            size_t width = static_cast<size_t>(CaptionFieldWidth(c.store.ElementBuffer.Kind));
            // A width of 0 (no caption field) cuts nothing.
            if (width > 0 && answer.size() > width) answer.resize(width);
            label.Text = SanitizeTypedText(answer);
        }
    } else {
        askProgramName(c, kLabelRoute);
    }
    frameOwner(c);
    storeOwnerCaption(c);
    c.g.SelectionChanged = 1;
    BringToolWindowForward(c);
}

void ShowCaptionTip(Context& c, int index) {
    Control& label = c.scene.TEXTO[index];
    label.ToolTipText = label.Text;
}

void RenameProgram(Context& c, int /*index*/) {
    // This is set before asking, so a cancelled rename still counts as a change.
    c.g.SelectionChanged = 1;
    if (!askProgramName(c, kSymbolRoute)) return;
    // The new name is written only if record 1 of F_INIFI can be read.
    if (!c.store.get(F_INIFI, 1)) return;
    c.store.TerminalBuffer.Title = c.scene.TEXTO[0].Text;
    c.store.put(F_INIFI, 1);
}

void TEXTO_Click(Context& c, int index) { SelectCaptionOwner(c, index); }
void TEXTO_DblClick(Context& c, int index) { EditElementCaption(c, index); }
void TEXTO_MouseMove(Context& c, int index) { ShowCaptionTip(c, index); }
void INICIO_DblClick(Context& c, int index) { RenameProgram(c, index); }
void cajatexto_Click(Context& c, int index) { SelectProcessBox(c, index); }
void cajatexto_DblClick(Context& c, int index) { OpenInstructionEditor(c, index); }
void cajatexto_MouseDown(Context& c, int index) { ShowProcessBoxTip(c, index); }
void cajatexto_Change(Context& c, int index) { StoreTypedProcessText(c, index); }

}  // namespace tz
