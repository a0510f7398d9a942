#pragma once
// A program started in a fresh work folder against a fake 1024 x 768 screen
// (15360 x 11520 twips), with the palette bitmaps present.
#include <fstream>
#include <string>
#include <vector>

#include "state/Context.h"
#include "shell/Palette.h"
#include "shell/StartUp.h"
#include "shell/WorkFolderLock.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

namespace tz::test {

class FontHost : public TestHost {
public:
    std::vector<std::string> fonts{"Arial", "MS Serif", "Courier New"};
    std::vector<std::string> fontNames() override { return fonts; }
};

inline void writePaletteBitmaps(const TempDir& dir) {
    for (const PaletteEntry& e : kPalette)
        for (const char* name : {e.normal, e.selected}) std::ofstream(dir.file(name)) << "BM";
}

struct StartedProgram {
    TempDir dir;
    FontHost host;
    Context c{host, ProgramAnswers()};
    WorkFolderLock lock;
    int rc = -1;

    explicit StartedProgram(std::vector<std::string> fonts = {"Arial", "MS Serif", "Courier New"}) {
        host.fonts = std::move(fonts);
        writePaletteBitmaps(dir);
        rc = StartProgram(c, dir.path().string(), lock);
    }
};

}  // namespace tz::test
