// Start-up of the order window against two references, each in processes of its own: a bare
// window of the same outer size, and the same widgets at the same places with the same captions
// and font but no logic. Time from process start to the first painted frame and the peak
// resident memory after it, the three programs in turns, then the processor time of idling with
// the timer running (from a second after the first frame), the order window and the bare window
// side by side, in a few rounds. Prints the medians, the ratios and their goals.
//
// Usage: bench_startup [--runs N] [--idle-seconds S] [--idle-rounds R] [--verbose]
//                      [--order PROGRAM] [--reference PROGRAM] [--widgets PROGRAM]
// The last three put other builds in place of the programs, to compare a change.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Program {
    const char* name;
    const char* path;
};

Program kOrder{"order window", TACHO_ORDER_PROGRAM};
Program kReference{"reference", TACHO_REFERENCE_PROGRAM};
Program kWidgets{"same widgets", TACHO_WIDGETS_PROGRAM};

bool g_verbose = false;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Child {
    const Program* program = nullptr;
    pid_t pid = -1;
    int output = -1;
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

Child start(const Program& program, long long idleMs)
{
    // Closed on exec, so that a child started next to another holds none of its pipe.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (!g_verbose)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("TACHO_BENCH_"))
            variables.emplace_back(*variable);
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("TACHO_BENCH_IDLE_MS=" + std::to_string(idleMs));
    variables.emplace_back(); // the start time, taken last
    std::vector<char*> environment(variables.size() + 1, nullptr);

    char* arguments[] = {const_cast<char*>(program.path), nullptr};
    Child child{&program, -1, pipeEnds[0]};
    // As close to the start of the child as can be.
    variables.back() = "TACHO_BENCH_SPAWN_NS=" + std::to_string(monotonicNs());
    for (std::size_t i = 0; i < variables.size(); ++i)
        environment[i] = variables[i].data();
    const int error = posix_spawn(&child.pid, program.path, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (error != 0)
        fail(std::string("cannot start ") + program.path + ": " + std::strerror(error));
    return child;
}

// The "name value" lines the probe printed.
std::map<std::string, std::string> finish(const Child& child)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(child.output, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(child.program->name) + " ended abnormally (status " + std::to_string(status) +
             "); run with --verbose to see its messages");
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (const std::size_t space = line.find(' '); space != std::string::npos)
            values[line.substr(0, space)] = line.substr(space + 1);
        start = end + 1;
    }
    if (!values.contains("first-frame-ms"))
        fail(std::string(child.program->name) + " painted no frame");
    return values;
}

double number(const std::map<std::string, std::string>& values, const std::string& name)
{
    const auto found = values.find(name);
    return found == values.end() ? -1.0 : std::atof(found->second.c_str());
}

struct Samples {
    std::vector<double> coreReady;
    std::vector<double> firstFrame;
    std::vector<double> peakMiB;
    std::vector<double> anonMiB;
    std::vector<double> fileMiB;
    std::vector<double> idleCpu;
    std::string outerSize;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double lowest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double highest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void recordStart(Samples& samples, const std::map<std::string, std::string>& values)
{
    samples.coreReady.push_back(number(values, "application-ms"));
    samples.firstFrame.push_back(number(values, "first-frame-ms"));
    samples.peakMiB.push_back(number(values, "peak-rss-kib") / 1024.0);
    samples.anonMiB.push_back(number(values, "rss-anon-kib") / 1024.0);
    samples.fileMiB.push_back(number(values, "rss-file-kib") / 1024.0);
    samples.outerSize = values.contains("outer-size") ? values.at("outer-size") : "?";
}

// Both programs start together here, so only the idling counts.
void recordIdle(Samples& samples, const std::map<std::string, std::string>& values)
{
    samples.idleCpu.push_back(number(values, "idle-cpu-ms"));
}

int g_met = 0;
int g_goals = 0;

void row(const char* figure, const char* unit, const std::vector<double>& order,
         const std::vector<double>& reference, double goal)
{
    const double ratio = median(order) / median(reference);
    const bool met = ratio <= goal;
    ++g_goals;
    g_met += met ? 1 : 0;
    std::printf("  %-34s %9.2f %-3s [%7.2f..%7.2f] %9.2f %-3s [%7.2f..%7.2f]  %6.3f   <= %.2f  %s\n", figure,
                median(order), unit, lowest(order), highest(order), median(reference), unit,
                lowest(reference), highest(reference), ratio, goal, met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    int idleSeconds = 10;
    int idleRounds = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--idle-seconds" && i + 1 < argc)
            idleSeconds = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--idle-rounds" && i + 1 < argc)
            idleRounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--order" && i + 1 < argc)
            kOrder.path = argv[++i];
        else if (argument == "--reference" && i + 1 < argc)
            kReference.path = argv[++i];
        else if (argument == "--widgets" && i + 1 < argc)
            kWidgets.path = argv[++i];
        else if (argument == "--verbose")
            g_verbose = true;
        else
            fail("usage: bench_startup [--runs N] [--idle-seconds S] [--idle-rounds R] [--verbose] "
                 "[--order PROGRAM] [--reference PROGRAM] [--widgets PROGRAM]");
    }

    Samples order;
    Samples reference;
    Samples widgets;
    // One unmeasured start each, so that all find their libraries in the page cache.
    finish(start(kOrder, 0));
    finish(start(kReference, 0));
    finish(start(kWidgets, 0));
    for (int run = 0; run < runs; ++run) {
        // In turns, so that none always follows the same other.
        const Program* programs[] = {&kOrder, &kReference, &kWidgets};
        for (int i = 0; i < 3; ++i) {
            const Program* program = programs[(run + i) % 3];
            recordStart(program == &kOrder       ? order
                        : program == &kReference ? reference
                                                 : widgets,
                        finish(start(*program, 0)));
        }
    }
    for (int round = 0; idleSeconds > 0 && round < idleRounds; ++round) {
        // Side by side, so that both idle under the same load.
        const Child orderChild = start(kOrder, idleSeconds * 1000LL);
        const Child referenceChild = start(kReference, idleSeconds * 1000LL);
        recordIdle(order, finish(orderChild));
        recordIdle(reference, finish(referenceChild));
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf(
        "Start-up, %d runs of each program, alternating; Qt platform %s; outer size %s (order window) "
        "and %s (reference)\n",
        runs, platform ? platform : "offscreen", order.outerSize.c_str(), reference.outerSize.c_str());
    std::printf("  %-34s %13s %-17s %13s %-17s  %6s   %-7s\n", "figure", "order window", " [min..max]",
                "reference", " [min..max]", "ratio", "goal");
    row("process start to first frame", "ms", order.firstFrame, reference.firstFrame, 1.15);
    row("peak resident memory after it", "MiB", order.peakMiB, reference.peakMiB, 1.15);
    if (idleSeconds > 0) {
        char figure[64];
        std::snprintf(figure, sizeof figure, "CPU in %d s of idling (%d rounds)", idleSeconds, idleRounds);
        row(figure, "ms", order.idleCpu, reference.idleCpu, 1.2);
    }
    std::printf("  (QCoreApplication ready after %.2f ms and %.2f ms; resident at the first frame: %.2f and "
                "%.2f MiB heap, %.2f and %.2f MiB mapped files)\n",
                median(order.coreReady), median(reference.coreReady), median(order.anonMiB),
                median(reference.anonMiB), median(order.fileMiB), median(reference.fileMiB));
    std::printf("Against the same widgets with no logic (outer size %s)\n", widgets.outerSize.c_str());
    std::printf("  %-34s %13s %-17s %13s %-17s  %6s   %-7s\n", "figure", "order window", " [min..max]",
                "same widgets", " [min..max]", "ratio", "goal");
    row("process start to first frame", "ms", order.firstFrame, widgets.firstFrame, 1.10);
    row("peak resident memory after it", "MiB", order.peakMiB, widgets.peakMiB, 1.10);
    if (order.outerSize != reference.outerSize || order.outerSize != widgets.outerSize)
        std::printf("  warning: the windows differ in outer size\n");
    std::printf("start-up goals met: %d of %d\n", g_met, g_goals);
    return EXIT_SUCCESS;
}
