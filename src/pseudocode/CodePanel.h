#pragma once
// The code panel of the tool window: Encode, showing and hiding the panel, the
// animated Show and Hide buttons, panning the listing. The font lists' handlers
// are SetPseudocodeFont and SetPseudocodeFontSize (shell/StartUp.h).
#include "state/Context.h"

namespace tz {

// The tool window's width with the panel shown, and with only its left column.
inline constexpr double kCodePanelShownWidth = 2928;
inline constexpr double kCodePanelHiddenWidth = 630;
// The narrowest the pan steps leave the listing (twips).
inline constexpr double kListingMinWidth = 50;

// Click of "Encode" (codificar).
void RunPseudocodeEncoder(Context& c);
// Clicks of "Show" (ampliar) and "Hide" (comprimir).
void ShowCodePanel(Context& c);
void HideCodePanel(Context& c);
// Mouse moves over "Show" and "Hide": start that button's animation.
void StartShowButtonAnimation(Context& c);
void StartHideButtonAnimation(Context& c);
// Mouse move over the tool window's own surface: both animations stop.
void StopButtonAnimations(Context& c);
// Ticks of Timer2 and Timer3: the next frame on "Show" or "Hide".
void AnimateShowButton(Context& c);
void AnimateHideButton(Context& c);
// Change of the pan bar UTILES.HScroll1 (its Value is the new value).
void PanPseudocodeList(Context& c);

// The animation frame pictures of "Show" and "Hide" for a frame number.
const char* ShowButtonFrame(int frame);
const char* HideButtonFrame(int frame);

}  // namespace tz
