#include "pseudocode/CodePanel.h"

#include "platform/RecordFile.h"
#include "pseudocode/Pseudocode.h"

namespace tz {

namespace {

// Frame 0 .. 3; any other value shows the last frame. The next frame follows it.
int frameRow(int frame) { return frame >= 0 && frame <= 2 ? frame : 3; }
int nextFrame(int frame) { return frameRow(frame) == 3 ? 0 : frameRow(frame) + 1; }

// Shows a frame picture read from the work folder; a missing file keeps the
// picture shown, and the animation goes on.
void showFrame(Context& c, std::string& picture, const char* file) {
    if (fileExists(c.g.WorkFolder + file)) picture = file;
}

}  // namespace

const char* ShowButtonFrame(int frame) {
    static const char* const files[] = {"derecha4b.gif", "der1.gif", "der2.gif", "der3.gif"};
    return files[frameRow(frame)];
}

const char* HideButtonFrame(int frame) {
    static const char* const files[] = {"izq1.gif", "izq2.gif", "izq3.gif", "izq4.gif"};
    return files[frameRow(frame)];
}

void RunPseudocodeEncoder(Context& c) {
    ListModel& list = c.utiles.listacod;
    list.AddItem("");
    list.ListIndex = list.ListCount() - 1;
    list.Enabled = true;
    EncodePseudocode(c);
}

void ShowCodePanel(Context& c) {
    c.utiles.window.Width = kCodePanelShownWidth;
    c.utiles.comprimirVisible = true;
    c.utiles.ampliarVisible = false;
}

void HideCodePanel(Context& c) {
    c.utiles.window.Width = kCodePanelHiddenWidth;
    c.utiles.comprimirVisible = false;
    c.utiles.ampliarVisible = true;
}

void StartShowButtonAnimation(Context& c) { c.utiles.Timer2Enabled = true; }
void StartHideButtonAnimation(Context& c) { c.utiles.Timer3Enabled = true; }

void StopButtonAnimations(Context& c) {
    c.utiles.Timer2Enabled = false;
    c.utiles.Timer3Enabled = false;
}

void AnimateShowButton(Context& c) {
    Utiles& u = c.utiles;
    showFrame(c, u.ampliarPicture, ShowButtonFrame(u.ButtonAnimationFrame));
    u.ButtonAnimationFrame = nextFrame(u.ButtonAnimationFrame);
}

void AnimateHideButton(Context& c) {
    Utiles& u = c.utiles;
    showFrame(c, u.comprimirPicture, HideButtonFrame(u.ButtonAnimationFrame));
    u.ButtonAnimationFrame = nextFrame(u.ButtonAnimationFrame);
}

// One step of 50 twips per change, however far the bar moved: a higher value
// widens the listing to the left (its right edge stays), any other narrows it.
void PanPseudocodeList(Context& c) {
    Utiles& u = c.utiles;
    const double v = u.HScroll1.Value;
    if (v > u.LastPanValue) {
        u.listacodWidth += 50;
        u.listacodLeft -= 50;
    } else if (u.listacodWidth - 50 >= kListingMinWidth) {
        u.listacodWidth -= 50;
        u.listacodLeft += 50;
    }
    u.LastPanValue = v;
}

}  // namespace tz
