// Writes the code panel's button frames into the folder given as the only argument.
#include <QGuiApplication>
#include <cstdio>

#include "pseudocode/ButtonFramesQt.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    if (!tz::front::WriteButtonFrames(std::string(argv[1]) + "/")) {
        std::fprintf(stderr, "cannot write the button frames into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
