#include <QApplication>

#include "core/Context.h"
#include "platform/QtHost.h"
#include "shell/FrontQt.h"

int main(int argc, char** argv) {
    // The windows are placed by the program, which needs X11 rather than Wayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    tz::QtHost host;
    tz::Context c(host);
    tz::front::Front front(c);
    std::string folder = QCoreApplication::applicationDirPath().toStdString();
    if (int rc = front.start(folder)) return rc;
    return app.exec();
}
