// The reference for the start-up figures: a bare Qt window of the order window's outer size with
// a 100 ms timer that does nothing, the least a program with the same face and heartbeat needs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    // The designed outer size of the order window; bench_startup checks that both are the same.
    const QSize outer(481, 732);
    window.resize(outer);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [] {});
    timer.start(100);
    window.show();
    // With a window frame the inside is smaller than the outer size.
    if (const QSize frame = window.frameGeometry().size() - window.size(); !frame.isNull())
        window.resize(outer - frame);
    return QApplication::exec();
}
