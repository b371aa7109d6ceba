// Linked into a Qt program to measure its start: when the first frame of its first window is
// painted, it prints how long the process took to get there and its peak resident memory, then
// ends the program, or lets it idle and prints the processor time the idling cost (measured
// from a second after the first frame). It changes
// nothing else, so the program it is linked into is measured as it is. bench_startup reads its
// lines.
//
// Environment:
//   TACHO_BENCH_SPAWN_NS  CLOCK_MONOTONIC time, in ns, at which the harness started the process
//   TACHO_BENCH_IDLE_MS   idle this long after the first frame instead of ending at once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long long environmentNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoll(value) : -1;
}

// A field of /proc/self/status in KiB, such as "VmHWM:", the peak resident memory.
long statusKiB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kib = -1;
    char line[256];
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0)
            kib = std::atol(line + length);
    }
    std::fclose(status);
    return kib;
}

// Idling is measured from this long after the first frame, once the first timer ticks and
// whatever they changed on screen are over: that is still start-up.
constexpr int kSettleMs = 1000;

double sinceSpawnMs(long long spawnNs)
{
    return spawnNs < 0 ? -1.0 : static_cast<double>(nanoseconds(CLOCK_MONOTONIC) - spawnNs) / 1e6;
}

class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QObject* parent) : QObject(parent)
    {
        std::printf("application-ms %.3f\n", sinceSpawnMs(m_spawnNs));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The first widget painted, of whatever window: a window covered by an opaque child (the
        // order window's scroll area) gets no paint event of its own.
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_painted = true;
            m_window = static_cast<QWidget*>(watched)->window();
            // The window paints first, its children after it, and the frame goes out at the end
            // of the same round of the event loop; a zero timer runs once all of that is done.
            QTimer::singleShot(0, this, [this] { frameDone(); });
        }
        return false;
    }

private:
    void frameDone()
    {
        std::printf("first-frame-ms %.3f\n", sinceSpawnMs(m_spawnNs));
        std::printf("peak-rss-kib %ld\n", statusKiB("VmHWM:"));
        std::printf("rss-anon-kib %ld\n", statusKiB("RssAnon:"));
        std::printf("rss-file-kib %ld\n", statusKiB("RssFile:"));
        std::printf("outer-size %dx%d\n", m_window->frameGeometry().width(),
                    m_window->frameGeometry().height());
        std::fflush(stdout);
        const long long idleMs = environmentNumber("TACHO_BENCH_IDLE_MS");
        if (idleMs <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        QTimer::singleShot(kSettleMs, this, [this, idleMs] { idle(static_cast<int>(idleMs)); });
    }

    void idle(int ms)
    {
        const long long cpuBefore = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        QTimer::singleShot(ms, this, [cpuBefore] {
            std::printf("idle-cpu-ms %.3f\n",
                        static_cast<double>(nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / 1e6);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    const long long m_spawnNs = environmentNumber("TACHO_BENCH_SPAWN_NS");
    bool m_painted = false;
    QWidget* m_window = nullptr;
};

void installProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstFrameProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
