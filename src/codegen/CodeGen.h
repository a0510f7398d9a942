#pragma once
// Code generation: the chart's control flow as source code in the target
// language, the language switches and the copy to the clipboard.
#include "state/Context.h"

namespace tz {

// Target languages (Globals::TargetLanguage).
enum Language : int { Delphi = 1, FoxPro = 2, VisualBasic = 3, Java = 4, Php = 5 };

// Windows > Code: writes the chart in TargetLanguage to MENUPRI.listacod, shows
// the language's logo and name, and makes the main window as high as the screen.
void GenerateCode(Context& c);

// The language buttons of the code view: set the language and generate again.
void SwitchToDelphiAndGenerate(Context& c);
void SwitchToFoxProAndGenerate(Context& c);
void SwitchToVisualBasicAndGenerate(Context& c);
void SwitchToJavaAndGenerate(Context& c);
void SwitchToPhpAndGenerate(Context& c);

// Whether the main window shows the code view: it is taller than its strip of menus.
bool CodeViewShown(const Context& c);

// The Language menu: set the language, the Language button's picture, the logo
// and the name; the code view, where it is shown, lists the code in that language.
void SelectDelphiLanguage(Context& c);
void SelectFoxProLanguage(Context& c);
void SelectVisualBasicLanguage(Context& c);
void SelectJavaLanguage(Context& c);
void SelectPhpLanguage(Context& c);

// The source-language picker lenguajefuente: a button sets the Language
// button's picture, hides the picker and sets the language; the code view, where
// it is shown, lists the code in that language.
void PickDelphiSource(Context& c);
void PickFoxProSource(Context& c);
void PickVisualBasicSource(Context& c);
void PickJavaSource(Context& c);
void PickPhpSource(Context& c);
// The tool window's Language button: shows the picker (loaded on first use).
void ShowSourceLanguagePicker(Context& c);
// The picker lost the focus.
void HideSourceLanguagePicker(Context& c);

// "Copy to clipboard": every line of the code list, each ended by CR LF.
void CopyCodeToClipboard(Context& c);
// The text that CopyCodeToClipboard puts on the clipboard.
std::string CodeListText(const ListModel& list);

// Picture files of a language (1..5); "" for any other value.
const char* LanguageLogoFile(int language);          // the code view's logo
const char* LanguageMenuButtonFile(int language);    // Language button, as the menu names it
const char* LanguagePickerButtonFile(int language);  // Language button, as the picker names it
const char* LanguageCaption(int language);           // the code view's language name

}  // namespace tz
