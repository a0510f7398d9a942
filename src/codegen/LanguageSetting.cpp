// The target-language switches (code view buttons, Language menu, source
// picker) and the copy of the code list to the clipboard.
#include "codegen/CodeGen.h"

namespace tz {

namespace {

struct LanguageFiles {
    const char* logo;
    const char* menuButton;
    const char* pickerButton;
    const char* caption;
};

// By language 1..5. The menu and the picker spell some button pictures with
// another letter case; both names mean one file.
constexpr LanguageFiles kFiles[5] = {
    {"logon2delphi.gif", "logonPdelphi.gif", "logonPdelphi.gif", "Delphi/Pascal"},
    {"logon2fox.gif", "logonpfox.gif", "logonPfox.gif", "FoxPro/Visual Fox"},
    {"logon2vb.gif", "logonpvb.gif", "logonPvb.gif", "Visual Basic/.Net"},
    {"logon2java.gif", "logonPjava.gif", "logonPjava.gif", "Java"},
    {"logon2php.gif", "logonpphp.gif", "logonPphp.gif", "PHP"},
};

const LanguageFiles* files(int language) {
    return language >= Delphi && language <= Php ? &kFiles[language - 1] : nullptr;
}

// During a conversion run the language and the shared buffers belong to the run.
bool busy(Context& c) { return c.g.Converting == "SI"; }

void switchAndGenerate(Context& c, int language) {
    if (busy(c)) return;
    c.g.TargetLanguage = language;
    GenerateCode(c);
}

// The code shown follows the language named above it.
void regenerateShownCode(Context& c) {
    if (CodeViewShown(c)) GenerateCode(c);
}

void selectFromMenu(Context& c, int language) {
    if (busy(c)) return;
    c.g.TargetLanguage = language;
    c.utiles.btnopclenguajePicture = LanguageMenuButtonFile(language);
    c.menupri.ilenguajePicture = LanguageLogoFile(language);
    c.menupri.tlenguajeCaption = LanguageCaption(language);
    regenerateShownCode(c);
}

// The language shown is the language a conversion reads: the label and logo
// follow the pick, as they follow the menu.
void pickSource(Context& c, int language) {
    if (busy(c)) return;
    c.utiles.btnopclenguajePicture = LanguagePickerButtonFile(language);
    c.lenguajefuente.Visible = false;
    c.g.TargetLanguage = language;
    c.menupri.ilenguajePicture = LanguageLogoFile(language);
    c.menupri.tlenguajeCaption = LanguageCaption(language);
    regenerateShownCode(c);
}

}  // namespace

// The main window's strip of menus alone is 900 twips high.
bool CodeViewShown(const Context& c) { return c.menupri.window.Height > 900; }

const char* LanguageLogoFile(int language) { return files(language) ? files(language)->logo : ""; }
const char* LanguageMenuButtonFile(int language) { return files(language) ? files(language)->menuButton : ""; }
const char* LanguagePickerButtonFile(int language) { return files(language) ? files(language)->pickerButton : ""; }
const char* LanguageCaption(int language) { return files(language) ? files(language)->caption : ""; }

void SwitchToDelphiAndGenerate(Context& c) { switchAndGenerate(c, Delphi); }
void SwitchToFoxProAndGenerate(Context& c) { switchAndGenerate(c, FoxPro); }
void SwitchToVisualBasicAndGenerate(Context& c) { switchAndGenerate(c, VisualBasic); }
void SwitchToJavaAndGenerate(Context& c) { switchAndGenerate(c, Java); }
void SwitchToPhpAndGenerate(Context& c) { switchAndGenerate(c, Php); }

void SelectDelphiLanguage(Context& c) { selectFromMenu(c, Delphi); }
void SelectFoxProLanguage(Context& c) { selectFromMenu(c, FoxPro); }
void SelectVisualBasicLanguage(Context& c) { selectFromMenu(c, VisualBasic); }
void SelectJavaLanguage(Context& c) { selectFromMenu(c, Java); }
void SelectPhpLanguage(Context& c) { selectFromMenu(c, Php); }

void PickDelphiSource(Context& c) { pickSource(c, Delphi); }
void PickFoxProSource(Context& c) { pickSource(c, FoxPro); }
void PickVisualBasicSource(Context& c) { pickSource(c, VisualBasic); }
void PickJavaSource(Context& c) { pickSource(c, Java); }
void PickPhpSource(Context& c) { pickSource(c, Php); }

void ShowSourceLanguagePicker(Context& c) {
    c.lenguajefuente.Loaded = true;
    c.lenguajefuente.Visible = true;
}

void HideSourceLanguagePicker(Context& c) { c.lenguajefuente.Visible = false; }

std::string CodeListText(const ListModel& list) {
    std::string text;
    const int n = list.ListCount();
    for (int i = 0; i < n; ++i) {
        text += list.items[static_cast<size_t>(i)];
        text += "\r\n";
    }
    return text;
}

void CopyCodeToClipboard(Context& c) { c.host.setClipboardText(CodeListText(c.menupri.listacod)); }

}  // namespace tz
