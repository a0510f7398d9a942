// The three language switches update different displays; the clipboard copy.
#include <gtest/gtest.h>

#include "codegen/CodegenFixture.h"

using namespace tz;
using K = test::ChartBuilder;
using Lines = std::vector<std::string>;

namespace {

// A language switch and the language it must set.
struct Route {
    void (*run)(Context&);
    int language;
};

// The menu and the picker name the language above the code: the code shown
// follows it; behind the strip of menus the code waits for the next generation.
TEST(LanguageSetting, MenuSetsTheLanguageAndPicturesAndTheCodeShownFollows) {
    test::CodegenFixture f;
    f.build({{"2", K::Process, "a"}});
    const struct {
        Route r;
        const char *button, *logo, *caption;
    } cases[] = {
        {{SelectJavaLanguage, Java}, "logonPjava.gif", "logon2java.gif", "Java"},
        {{SelectDelphiLanguage, Delphi}, "logonPdelphi.gif", "logon2delphi.gif", "Delphi/Pascal"},
        {{SelectFoxProLanguage, FoxPro}, "logonpfox.gif", "logon2fox.gif", "FoxPro/Visual Fox"},
        {{SelectVisualBasicLanguage, VisualBasic}, "logonpvb.gif", "logon2vb.gif", "Visual Basic/.Net"},
        {{SelectPhpLanguage, Php}, "logonpphp.gif", "logon2php.gif", "PHP"},
    };
    for (const auto& cs : cases) {
        // The other language is FoxPro, or Java when the case itself is FoxPro, so the two
        // generated listings differ.
        const int other = cs.r.language == FoxPro ? Java : FoxPro;
        const Lines code = f.generate(cs.r.language);
        f.generate(other);
        // The code view has to be shown at this point; the switch then regenerates the listing in
        // the chosen language.
        ASSERT_TRUE(CodeViewShown(f.c));
        cs.r.run(f.c);
        EXPECT_EQ(f.c.g.TargetLanguage, cs.r.language);
        EXPECT_EQ(f.c.utiles.btnopclenguajePicture, cs.button);
        EXPECT_EQ(f.c.menupri.ilenguajePicture, cs.logo);
        EXPECT_EQ(f.c.menupri.tlenguajeCaption, cs.caption);
        EXPECT_EQ(f.c.menupri.listacod.items, code);

        const Lines otherCode = f.generate(other);
        // A height of 900 means the code view is hidden. The switch still sets the language, but
        // it leaves the other listing and the height alone.
        f.c.menupri.window.Height = 900;  // View > Flowchart: the strip alone
        cs.r.run(f.c);
        EXPECT_EQ(f.c.menupri.listacod.items, otherCode);
        EXPECT_EQ(f.c.menupri.window.Height, 900);
    }
}

// The code-view buttons set the language, logo and caption and regenerate the code, but leave the
// language button's picture as "logonpfox.gif".
TEST(LanguageSetting, CodeViewButtonsRegenerateAndLeaveTheLanguageButton) {
    test::CodegenFixture f;
    f.build({{"2", K::Process, "a"}});
    f.c.utiles.btnopclenguajePicture = "logonpfox.gif";
    const Route routes[] = {{SwitchToDelphiAndGenerate, Delphi},
                            {SwitchToFoxProAndGenerate, FoxPro},
                            {SwitchToVisualBasicAndGenerate, VisualBasic},
                            {SwitchToJavaAndGenerate, Java},
                            {SwitchToPhpAndGenerate, Php}};
    for (const Route& r : routes) {
        // The listing is cleared, so the back() check can only see lines written by this switch.
        f.c.menupri.listacod.Clear();
        r.run(f.c);
        EXPECT_EQ(f.c.g.TargetLanguage, r.language);
        EXPECT_EQ(f.c.menupri.ilenguajePicture, LanguageLogoFile(r.language));
        EXPECT_EQ(f.c.menupri.tlenguajeCaption, LanguageCaption(r.language));
        EXPECT_EQ(f.c.utiles.btnopclenguajePicture, "logonpfox.gif");
        ASSERT_FALSE(f.c.menupri.listacod.items.empty());
        // The last line is the box "a": bare in FoxPro and Visual Basic, and "a;" otherwise.
        EXPECT_EQ(f.c.menupri.listacod.items.back(), r.language == FoxPro || r.language == VisualBasic ? "a" : "a;");
    }
}

// The label shows the language a conversion will read; the code shown follows it.
TEST(LanguageSetting, PickerSetsTheLanguageItsButtonAndLabelAndHides) {
    // The picker's button pictures use a capital P, as in "logonPfox.gif", unlike the menu's
    // "logonpfox.gif". Each pick also hides the picker and regenerates the listing.
    test::CodegenFixture f;
    f.build({{"2", K::Process, "a"}});
    const struct {
        Route r;
        const char* button;
    } cases[] = {
        {{PickPhpSource, Php}, "logonPphp.gif"},     {{PickFoxProSource, FoxPro}, "logonPfox.gif"},
        {{PickVisualBasicSource, VisualBasic}, "logonPvb.gif"}, {{PickJavaSource, Java}, "logonPjava.gif"},
        {{PickDelphiSource, Delphi}, "logonPdelphi.gif"},
    };
    for (const auto& cs : cases) {
        const Lines code = f.generate(cs.r.language);
        f.generate(cs.r.language == FoxPro ? Java : FoxPro);
        // This marks the picker as loaded and shown, so its hiding can be checked.
        f.c.lenguajefuente.Loaded = f.c.lenguajefuente.Visible = true;
        cs.r.run(f.c);
        EXPECT_EQ(f.c.g.TargetLanguage, cs.r.language);
        EXPECT_EQ(f.c.utiles.btnopclenguajePicture, cs.button);
        EXPECT_FALSE(f.c.lenguajefuente.Visible);
        EXPECT_EQ(f.c.menupri.ilenguajePicture, LanguageLogoFile(cs.r.language));
        EXPECT_EQ(f.c.menupri.tlenguajeCaption, LanguageCaption(cs.r.language));
        EXPECT_EQ(f.c.menupri.listacod.items, code);
    }
    // Losing the focus only hides it.
    f.c.lenguajefuente.Visible = true;
    // Hiding keeps Delphi, the last language picked, as the target.
    HideSourceLanguagePicker(f.c);
    EXPECT_FALSE(f.c.lenguajefuente.Visible);
    EXPECT_EQ(f.c.g.TargetLanguage, Delphi);
}

// While a conversion runs, all three kinds of switch leave the target at FoxPro, the button
// picture empty and the listing empty.
TEST(LanguageSetting, SwitchesAreInertWhileAConversionRuns) {
    test::CodegenFixture f;
    f.build({});
    f.c.g.Converting = "SI";
    for (auto run : {SwitchToJavaAndGenerate, SelectJavaLanguage, PickJavaSource}) {
        run(f.c);
        EXPECT_EQ(f.c.g.TargetLanguage, FoxPro);
    }
    EXPECT_TRUE(f.c.utiles.btnopclenguajePicture.empty());
    EXPECT_TRUE(f.c.menupri.listacod.items.empty());
}

// Before any generation the listing is empty, so copying replaces "old" with "". After a Visual
// Basic run, each of the three lines, the last one included, ends with CR LF.
TEST(CopyCodeToClipboard, EveryLineEndsWithCarriageReturnLineFeed) {
    test::CodegenFixture f;
    f.build({{"2", K::Process, "a\r\nb"}});
    f.host.setClipboardText("old");
    CopyCodeToClipboard(f.c);
    EXPECT_EQ(f.host.clipboardText(), "");
    f.generate(VisualBasic);
    f.c.menupri.listacod.ListIndex = 1;  // the selection does not matter
    CopyCodeToClipboard(f.c);
    EXPECT_EQ(f.host.clipboardText(), "Sub Program1()\r\na\r\nb\r\n");
}

}  // namespace
