/*
 * Checks that ChooseWorkFolder keeps a writable program folder, given with or without its trailing
 * separator, and otherwise falls back to a trazalin folder under XDG_DATA_HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "store/WorkFolder.h"
#include "support/TempDir.h"

using namespace tz;

TEST(WorkFolder, ProgramFolderWhenWritableElsePerUserFolder) {
    test::TempDir program, home;
    EXPECT_EQ(ChooseWorkFolder(program.path().string()), program.folder());
    EXPECT_EQ(ChooseWorkFolder(program.folder()), program.folder());

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The old value is copied now because setenv may invalidate the pointer getenv returned; it is
    // put back, or unset, at the end.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    // A "folder" that is a file cannot take the work files, whoever runs the test.
    std::ofstream(program.file("blocker")) << "x";
    std::string chosen = ChooseWorkFolder(program.file("blocker") + "/sub");
    EXPECT_EQ(chosen, home.folder() + "trazalin/");
    EXPECT_TRUE(IsWritableFolder(chosen));
    EXPECT_FALSE(IsWritableFolder(program.file("blocker")));
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}
