// The code view of the main window and the source-language picker, driven
// through the real windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "codegen/CodeGen.h"
#include "codegen/CodeViewQt.h"
#include "codegen/LanguageArtQt.h"
#include "front/FrontProgram.h"

using namespace tz;
using namespace tz::front;
using tz::test::ensureApp;

namespace {

// Runs the program on the desktop host with the palette bitmaps and the language logos written
// into its work folder, so the code view's logo and the picker's buttons have pictures to load.
struct RunningProgram : test::DesktopProgram {
    RunningProgram() : test::DesktopProgram(test::Pictures::PaletteAndLanguages) {}
    CodeView* view() { return f.menupri()->codeView(); }
    // Collects the code view's listed rows, top to bottom, so a test can compare the whole listing
    // in one check.
    QStringList listed() {
        QStringList out;
        for (int i = 0; i < view()->listacod()->count(); ++i) out << view()->listacod()->item(i)->text();
        return out;
    }
};

// A language button on the code view sets the target language, regenerates the listing, names the
// language, shows its logo and leaves Copy to put the listing on the clipboard.
TEST(CodegenFront, LanguageButtonGeneratesShowsTheLogoAndCopies) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    EXPECT_EQ(p.view()->languageLabel()->text(), "FoxPro/Visual Fox");  // the language in force at start
    // The start symbol's text is set before any generation, so every header line below carries the
    // program name "Demo".
    p.c.scene.TEXTO[0].Text = "Demo";

    QTest::mouseClick(p.view()->languageButton(Java), Qt::LeftButton);
    EXPECT_EQ(p.c.g.TargetLanguage, Java);
    EXPECT_EQ(p.listed(), QStringList({"Class Demo{", "      public static void main (String args[]) {"}));
    EXPECT_EQ(p.view()->languageLabel()->text(), "Java");
    // The logo is the Java picture of the work folder.
    const QImage logo = p.view()->logo()->pixmap().toImage();
    ASSERT_FALSE(logo.isNull());
    // The pixel at mid-width in row 3 of the shown logo must have the background colour of Java's
    // look, which ties the logo to the Java picture in the work folder.
    EXPECT_EQ(QColor(logo.pixel(logo.width() / 2, 3)), QColor(art::languageLook(Java).back));
    // The main window's frame fills the screen's height: its client height is the screen height in
    // pixels less what the frame adds to the client area.
    EXPECT_EQ(p.f.menupri()->height(), px(p.host.screenHeightTwips()) -
                                               (p.f.menupri()->frameGeometry().height() -
                                                p.f.menupri()->geometry().height()));

    // Copy ends every listed line with "\r\n", the last one included.
    QTest::mouseClick(p.view()->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Class Demo{\r\n      public static void main (String args[]) {\r\n");
}

// The code view opens in FoxPro, and the menu action, the Ctrl+D shortcut, the picker and the code
// view's own language buttons each switch both the label and the listing together.
TEST(CodegenFront, WindowsCodeListsTheChartAndTheCodeFollowsEveryLanguageSwitch) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    p.c.scene.TEXTO[0].Text = "Demo";
    p.f.menupri()->action("VCODIGO")->trigger();
    EXPECT_EQ(p.listed(), QStringList({"Function(Demo)"}));
    EXPECT_EQ(p.view()->languageLabel()->text(), "FoxPro/Visual Fox");
    // Opening the code view gives the main window the whole screen height, in twips.
    EXPECT_EQ(p.c.menupri.window.Height, p.host.screenHeightTwips());

    p.f.menupri()->action("EJAVA")->trigger();
    EXPECT_EQ(p.c.g.TargetLanguage, Java);
    EXPECT_EQ(p.view()->languageLabel()->text(), "Java");
    EXPECT_EQ(p.c.utiles.btnopclenguajePicture, "logonPjava.gif");
    EXPECT_EQ(p.listed().first(), "Class Demo{");

    // The shortcut, the picker and the code view's own buttons: the code listed
    // is always in the language named above it.
    p.f.menupri()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.f.menupri()));
    QTest::keyClick(p.f.menupri(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(p.c.g.TargetLanguage, Delphi);
    EXPECT_EQ(p.view()->languageLabel()->text(), "Delphi/Pascal");
    EXPECT_EQ(p.listed().first(), "Program Demo;");
    QTest::mouseClick(p.view()->toolLanguageButton(), Qt::LeftButton);
    ASSERT_NE(p.view()->picker(), nullptr);
    QTest::mouseClick(p.view()->picker()->button(VisualBasic), Qt::LeftButton);
    EXPECT_EQ(p.view()->languageLabel()->text(), "Visual Basic/.Net");
    EXPECT_EQ(p.listed().first(), "Sub Demo()");
    QTest::mouseClick(p.view()->languageButton(Php), Qt::LeftButton);
    EXPECT_EQ(p.view()->languageLabel()->text(), "PHP");
    EXPECT_EQ(p.listed().first(), "Class Demo{");
}

TEST(CodegenFront, PickerButtonSetsTheLanguageAndHides) {
    ensureApp();
    RunningProgram p;
    ASSERT_EQ(p.rc, 0);
    QToolButton* language = p.view()->toolLanguageButton();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->text(), "Language");
    // Before any language is picked the tool button shows only its caption, with no icon.
    EXPECT_TRUE(language->icon().isNull());
    QTest::mouseClick(language, Qt::LeftButton);
    SourcePickerWindow* picker = p.view()->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), "Select Language Source");
    EXPECT_EQ(picker->button(VisualBasic)->toolTip(), "VB- .Net");

    // Choosing in the picker sets the language and the tool button's picture name, hides the
    // picker, and gives the tool button an icon.
    QTest::mouseClick(picker->button(VisualBasic), Qt::LeftButton);
    EXPECT_EQ(p.c.g.TargetLanguage, VisualBasic);
    EXPECT_EQ(p.c.utiles.btnopclenguajePicture, "logonPvb.gif");
    EXPECT_FALSE(picker->isVisible());
    // The label names the language the next conversion reads.
    EXPECT_EQ(p.view()->languageLabel()->text(), "Visual Basic/.Net");
    EXPECT_FALSE(language->icon().isNull());

    // Shown again, it hides when another window takes the focus.
    QTest::mouseClick(language, Qt::LeftButton);
    ASSERT_TRUE(picker->isVisible());
    // A WindowDeactivate sent straight to the picker acts as another window taking the focus; the
    // picker hides and the chosen language stays.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(picker, &deactivate);
    EXPECT_FALSE(p.c.lenguajefuente.Visible);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(p.c.g.TargetLanguage, VisualBasic);
}

// Picture lookup ignores letter case: a lower-case request finds "logonPfox.gif" as written, and a
// name with no file gives an empty path.
TEST(CodegenFront, PictureNamesDifferingInLetterCaseFindOneFile) {
    ensureApp();
    test::TempDir dir;
    art::writeLanguagePictures(QString::fromStdString(dir.folder()));
    const QString found = findWorkFolderPicture(dir.folder(), "logonpfox.gif");
    EXPECT_TRUE(found.endsWith("logonPfox.gif"));
    EXPECT_TRUE(findWorkFolderPicture(dir.folder(), "missing.gif").isEmpty());
}

}  // namespace
