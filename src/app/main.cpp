// Program entry: the command line, the application, the order window from its description, the
// message loop. An order file named on the command line or dropped on the window is read and
// opened; nothing is saved on close.

#include "app/appidentity.h"
#include "app/orderopening.h"
#include "app/qtplatform.h"
#include "app/startoptions.h"
#include "form/tform1.h"
#include "view/window/orderdroptarget.h"
#include "view/window/orderwindow.h"

#include <QApplication>
#include <QTimer>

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
    // Loaded before the window is built, so that its first frame shows the order.
    const std::string notice =
        options.file.empty() ? std::string() : app::openOrderFile(form, QString::fromLocal8Bit(options.file));
    view::OrderWindow window(form);
    platform.messages.setWindow(&window);
    view::OrderDropTarget drops(window, [&form, &platform](const view::Dropped& dropped) {
        app::openDroppedOrder(form, platform.messages, dropped.files, dropped.elsewhere, dropped.text);
    });
    window.show();
    if (!notice.empty())
        QTimer::singleShot(0, &window, [&platform, &notice] { platform.messages.showMessage(notice); });
    return QApplication::exec();
}
