#pragma once
// The program's context over a fresh temporary work folder, with a scripted
// host answering every box. By default the empty diagram is created in the
// folder, as the canvas window does when the program starts; Folder::Bare
// leaves the folder empty (for a chart written by the chart builder, or a test
// of the empty diagram itself).
//
//   struct MyTest : ::testing::Test, tz::test::ProgramFixture {};
//   TEST_F(MyTest, ...) { ... c ... host.shown ... dir.file("desarch") ... }
#include <string>

#include "state/Context.h"
#include "shell/StartUp.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

namespace tz::test {

enum class Folder { EmptyDiagram, Bare };

struct ProgramFixture {
    TempDir dir;
    TestHost host;
    Context c{host, ProgramAnswers()};

    explicit ProgramFixture(Folder start = Folder::EmptyDiagram) {
        c.g.WorkFolder = dir.folder();
        c.store.folder = dir.folder();
        if (start == Folder::EmptyDiagram) CreateEmptyDiagram(c);
    }
};

// The whole content of a file, empty when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::string s;
    readWholeFile(path, s);
    return s;
}

}  // namespace tz::test
