// Program entry: the command line, the application, the order window from its description, the
// message loop. Nothing is read at start and nothing is saved on close.

#include "appidentity.h"
#include "orderwindow.h"
#include "qtplatform.h"
#include "startoptions.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Before QApplication, which needs a display: help, version and a wrong call need none.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::StartOptions options = app::parseStartOptions(arguments);
    if (options.action != app::StartOptions::Action::OpenWindow)
        return app::answerWithoutWindow(options);

    QApplication application(argc, argv);
    app::AppIdentity::apply();
    app::QtPlatform platform;
    TForm1 form(platform.platform);
    view::OrderWindow window(form);
    platform.messages.setWindow(&window);
    window.show();
    return QApplication::exec();
}
