// Program entry: the application, the order window from its description, the message loop.
// Nothing is read at start and nothing is saved on close.

#include "appidentity.h"
#include "orderwindow.h"
#include "qtplatform.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::AppIdentity::apply();
    app::QtPlatform platform;
    TForm1 form(platform.platform);
    view::OrderWindow window(form);
    platform.messages.setWindow(&window);
    window.show();
    return QApplication::exec();
}
