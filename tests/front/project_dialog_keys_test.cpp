// The project dialog's keys: Escape cancels it, as its Cancel button does,
// wherever in the dialog the keyboard is.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "front/FrontProgram.h"
#include "shell/ProjectDialogWindow.h"

using namespace tz;
using tz::test::FrontProgram;

TEST(ProjectDialogKeys, EscapeCancelsSaveAndOpenFromEachOfItsControls) {
    struct Case {
        const char* item;   // the menu item that shows the dialog
        const char* title;  // the dialog's title then
    };
    for (const Case& k : {Case{"AGrabacomo", "Save"}, Case{"A_ABRIR", "Input File"}}) {
        for (int control = 0; control < 3; ++control) {
            SCOPED_TRACE(std::string(k.item) + " control " + std::to_string(control));
            FrontProgram p;
            ASSERT_EQ(p.rc, 0);
            p.pressCanvas();
            // Open asks first about the unsaved box: No goes on to the dialog.
            p.host.msgAnswers = {MsgResult::No};
            p.trigger(k.item);
            front::ProjectDialogWindow* d = p.f.dialogo();
            ASSERT_TRUE(d->isVisible());
            ASSERT_EQ(d->windowTitle(), QString::fromLatin1(k.title));
            QWidget* target = control == 0   ? static_cast<QWidget*>(d->nameBox())
                              : control == 1 ? static_cast<QWidget*>(d->fileList())
                                             : static_cast<QWidget*>(d->folderList());
            QTest::keyClicks(d->nameBox(), QStringLiteral("typed"));
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible());
            EXPECT_FALSE(p.c.dialogo.Visible);
            EXPECT_FALSE(p.f.ended());
            // Nothing was saved under the typed name.
            for (const auto& e : std::filesystem::directory_iterator(p.dir.path()))
                EXPECT_EQ(e.path().extension().string().find("TZL"), std::string::npos) << e.path();
        }
    }
}
