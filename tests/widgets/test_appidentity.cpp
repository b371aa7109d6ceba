// The program's icon reaches its windows from the renditions compiled into it, in every size the
// desktop asks for, and the windows name the desktop entry that is installed.

#include "app/appidentity.h"
#include "testwindow.h"

#include <QGuiApplication>
#include <QImage>

class AppIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void everySizeIsDrawn()
    {
        const QIcon icon = app::AppIdentity::icon();
        for (int size : app::AppIdentity::iconSizes()) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // The dial is opaque in the middle and the corners are clear.
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    void theRenditionsAreFoundAndSizesBetweenThemScaled()
    {
        // Taken from the resources compiled in: none found would leave the title bar blank.
        const QList<int> sizes = app::AppIdentity::iconSizes();
        QVERIFY(sizes.contains(16));
        QVERIFY(sizes.contains(256));
        const QIcon icon = app::AppIdentity::icon();
        for (int size : {20, 40, 100}) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    void windowsCarryTheIconAndTheDesktopEntry()
    {
        app::AppIdentity::apply();
        QCOMPARE(QGuiApplication::desktopFileName(), QString("de.tavix.Tachoumbau"));
        TestWindow w;
        QVERIFY(!w.window.windowIcon().isNull());
        QCOMPARE(w.window.windowIcon().pixmap(QSize(48, 48)).toImage(),
                 app::AppIdentity::icon().pixmap(QSize(48, 48)).toImage());
    }
};

QTEST_MAIN(AppIdentityTest)
#include "test_appidentity.moc"
