// The shop's reader over a whole mailbox: generates an mbox file of 20,000 mails, 1 GiB in all,
// as mail programs send them (quoted-printable, base64, HTML, multipart/alternative, photos
// attached, adverts without a code), and reads it with bestellcode and, in the same run, with
// `grep -c` of the order-code header over the same file: speed in MB/s against grep's and peak
// resident memory, each with its goal. Then the hostile inputs of one message: a 50 MB value
// line, 50 MB of commas, a million header lines, each with time and memory per input size.
// The files are written next to the program and deleted afterwards.
//
// Usage: bench_reader [--mails N] [--size MiB] [--runs R] [--keep] [--bestellcode PROGRAM]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "order/ordercode.h"
#include "reader/source/stream.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// posix_spawnp passes this as each child's environment, so children see the same variables as this
// process.
extern char** environ;

namespace {

// The reader program to measure; --bestellcode replaces it with another path, or with a name
// looked up in PATH since measure uses posix_spawnp.
const char* g_bestellcode = TACHO_BESTELLCODE_PROGRAM;
// The grep pattern, the generated mails and the hostile inputs all use this one header text, so
// grep and the reader look for the same line.
constexpr std::string_view kHeader = order::kHeader;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_reader: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

// Monotonic wall time, so a change of the system clock during a run cannot distort a duration.
double seconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One measured run; gmimeAlone fills only seconds and cpuSeconds and leaves the rest at zero.
struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    // The child's exit code, or -1 when it did not exit normally, for example when killed by a
    // signal.
    int status = 0;
    std::string out; // the first bytes of the output
};

// Runs a program with its output to a pipe that is read and dropped, so both programs pay for
// their output the same way; the peak resident memory comes from the kernel's count.
Run measure(const std::vector<std::string>& command)
{
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the child except the copy dup2 installs as its stdout.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The child's messages go to /dev/null so they neither mix with the report nor fill an unread
    // pipe.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (const std::string& a : command)
        arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);
    Run run;
    // The clock starts before the spawn, so seconds include process creation.
    const double start = seconds();
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close, or the read loop below would never see end of file.
    close(pipeEnds[1]);
    if (error != 0)
        fail("cannot start " + command[0] + ": " + std::strerror(error));
    char buffer[1 << 16];
    // Every byte is read so the child never blocks on a full pipe; whole chunks are kept only
    // while fewer than 4096 bytes are held, so out may run somewhat past 4096.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        if (run.out.size() < 4096)
            run.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and returns its resource use, which holds the peak resident size and
    // the processor time.
    wait4(pid, &status, 0, &usage);
    run.seconds = seconds() - start;
    // ru_maxrss counts kibibytes on Linux, so dividing by 1024 gives MiB.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // User plus system time; seconds and microseconds are summed separately, and a microsecond sum
    // above one million still converts correctly through the division.
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// --- The mailbox ---------------------------------------------------------------------------------

std::string base64(std::string_view bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / 57 + 8);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Packs up to three bytes into 24 bits, padding a short last group with zero bytes; for
        // the single byte M, v is 0x4D0000.
        unsigned v = 0;
        for (std::size_t j = 0; j < 3; ++j)
            v = v << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        // Emits n+1 six-bit digits and pads to four with '=': for M the top bits 010011 give T and
        // the next 010000 give Q, then ==.
        for (std::size_t j = 0; j < 4; ++j)
            out += j <= n ? digits[(v >> (18 - 6 * j)) & 63] : '=';
        // i is 54 mod 57 at the nineteenth group of every 57 input bytes, so each full line holds
        // 76 digits and, with CRLF, 78 bytes, which mail relies on when it slices the photo; the
        // last group always ends its line.
        if (i % 57 == 54 || i + 3 >= bytes.size())
            out += "\r\n";
    }
    return out;
}

// Quoted-printable as mail programs write it: 8-bit bytes and "=" as =XX, lines of at most 76.
std::string quotedPrintable(std::string_view text)
{
    std::string out;
    std::size_t column = 0;
    for (char c : text) {
        // A text line break becomes CRLF and restarts the column count.
        if (c == '\n') {
            out += "\r\n";
            column = 0;
            continue;
        }
        char piece[4] = {c, 0, 0, 0};
        // Only bytes of 0x80 and above and '=' are escaped, as the three characters =XX; other
        // bytes pass as one character.
        if (static_cast<unsigned char>(c) >= 0x80 || c == '=')
            std::snprintf(piece, sizeof piece, "=%02X", static_cast<unsigned char>(c));
        const std::size_t width = std::strlen(piece);
        // A piece that would pass column 75 goes to a new line after a soft break, so a line holds
        // at most 75 characters plus the '=' of the break; an =XX piece is never split.
        if (column + width > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += width;
    }
    return out;
}

const std::vector<std::string> kFirstNames = {"Jürgen", "Anna", "Özlem", "Klaus", "Birgit", "Søren", "Maria"};
const std::vector<std::string> kSurnames = {"Weiß", "Müller",   "Öztürk", "Schäfer",
                                            "Groß", "Kowalski", "Nguyễn"};
const std::vector<std::string> kTowns = {"München", "Köln", "Dresden", "Düsseldorf", "Gießen", "Lübeck"};
// Codes the window writes: a conversion, a dial-only order and the untouched window.
const std::vector<std::string> kConfigurations = {
    "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,",
    "-1,-1,-1,-1,-1,0,1,0,0,0,1,0,-1,1,0,-1,0,0,0,0,0,0,0,0,1,",
    "1,2,4,0,0,1,0,1,1,0,1,0,0,1,2,1,0,2,0,1,0,0,1,1,1,",
};

class Mailbox {
public:
    // A mebibyte of pseudo-random bytes, encoded once; every multipart mail takes its photo as a
    // slice of this text, so no mail needs new encoding.
    explicit Mailbox(unsigned seed) : m_random(seed)
    {
        std::string photo(1 << 20, '\0');
        for (char& c : photo)
            c = static_cast<char>(m_random());
        m_photo = base64(photo);
    }

    // The next mail, its kind chosen by turn; `photoBytes` of attachment make up the size.
    std::string mail(std::size_t number, std::size_t photoBytes, bool& hasCode)
    {
        // Kind 9 is an advert without a code, 0 and 1 plain 8-bit text, 2 base64 HTML, and 3 to 8
        // multipart mails with a photo, so seven in ten carry an attachment.
        const std::size_t kind = number % 10;
        hasCode = kind != 9;
        const std::string name = pick(kFirstNames) + " " + pick(kSurnames);
        std::string mail = "Return-Path: <kunde" + std::to_string(number) + "@example.de>\r\n";
        // Four Received headers, each folded over three lines, so the reader walks a long header
        // block before any body.
        for (int hop = 0; hop < 4; ++hop)
            mail += "Received: from mx" + std::to_string(hop) + ".example.net (mx" + std::to_string(hop) +
                    ".example.net [192.0.2." + std::to_string(hop + 1) +
                    "])\r\n\tby mail.tavix.de (Postfix) with ESMTPS id 4Y" + std::to_string(number) +
                    "\r\n\tfor <bestellung@tavix.de>; Tue, 14 Jan 2025 10:00:00 +0100\r\n";
        mail += "From: =?utf-8?q?" + quotedPrintable(name).substr(0, 60) + "?= <kunde" +
                std::to_string(number) + "@example.de>\r\nTo: bestellung@tavix.de\r\nSubject: Bestellung " +
                std::to_string(number) + "\r\nDate: Tue, 14 Jan 2025 10:00:00 +0100\r\nMessage-ID: <" +
                std::to_string(number) + "@example.de>\r\nMIME-Version: 1.0\r\n";
        // The order block: the header line, then a code from kConfigurations with an address
        // appended on the same line.
        const std::string text = "Guten Tag,\n\nhier meine Bestellung:\n\n" + std::string(kHeader) + "\n" +
                                 pick(kConfigurations) + address() + "\n\nViele Grüße\n" + name + "\n";
        const std::string html = "<html><body><div>Guten Tag,</div><p>hier meine Bestellung:</p><p>" +
                                 std::string(kHeader) + "<br>" + pick(kConfigurations) + address() +
                                 "</p><div>Viele Gr&uuml;&szlig;e</div></body></html>";
        const std::string qp =
            "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
        if (kind == 9) {
            // The advert body is 4000 bytes of x, encoded, with no order header anywhere.
            mail += "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                    base64(std::string(4000, 'x'));
        } else if (kind <= 1) {
            mail +=
                "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + text;
        } else if (kind == 2) {
            mail += "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                    base64(html);
        } else {
            // The order appears twice, in a quoted-printable text part and a quoted-printable HTML
            // part, followed by the photo in its own part.
            mail += "Content-Type: multipart/mixed; boundary=\"=_m\"\r\n\r\n--=_m\r\n"
                    "Content-Type: multipart/alternative; boundary=\"=_a\"\r\n\r\n--=_a\r\n" +
                    qp + quotedPrintable(text) +
                    "\r\n--=_a\r\nContent-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: "
                    "quoted-printable\r\n\r\n" +
                    quotedPrintable(html) + "\r\n--=_a--\r\n";
            mail +=
                "--=_m\r\nContent-Type: image/jpeg; name=\"tacho.jpg\"\r\nContent-Disposition: attachment; "
                "filename=\"tacho.jpg\"\r\nContent-Transfer-Encoding: base64\r\n\r\n";
            // The slice starts on a random whole line: the photo text has 18,396 full lines, so
            // with photoBytes 76,695 (983 lines) start is (r % 17,412) * 78.
            const std::size_t start = (m_random() % (m_photo.size() / 78 - photoBytes / 78 - 1)) * 78;
            // Only whole 78-byte lines are copied, 983 lines or 76,674 bytes in that example, so
            // the part ends with CRLF before the closing boundary.
            mail.append(m_photo, start, photoBytes / 78 * 78);
            mail += "--=_m--\r\n";
        }
        return mail;
    }

private:
    // Draws from the same generator as the photo offsets, so the whole mailbox follows from the
    // seed.
    const std::string& pick(const std::vector<std::string>& list) { return list[m_random() % list.size()]; }

    std::string address()
    {
        // House numbers run from 1 to 200 and postcodes from 10000 to 99998.
        return pick(kFirstNames) + "," + pick(kSurnames) + ",Hauptstraße " +
               std::to_string(m_random() % 200 + 1) + "," + std::to_string(10000 + m_random() % 89999) + "," +
               pick(kTowns);
    }

    std::mt19937 m_random;
    std::string m_photo;
};

// Writes the mails in mbox form and returns how many of them carry an order code.
std::size_t writeMailbox(const std::string& path, std::size_t mails, std::size_t bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        fail("cannot write " + path);
    // A fixed seed, so the same --mails and --size give the same file on every run.
    Mailbox box(42);
    std::size_t written = 0;
    std::size_t codes = 0;
    for (std::size_t i = 0; i < mails; ++i) {
        // What the mails lack of the average size goes into the attachments of the multipart ones.
        const std::size_t left = bytes > written ? bytes - written : 0;
        // Seven in ten of the remaining mails are multipart, and at least one to avoid dividing by
        // zero; for 20,000 mails in 1 GiB the first gets 1,073,741,824 / 14,000, about 76,695
        // photo bytes.
        const std::size_t multipartLeft = std::max<std::size_t>(1, (mails - i) * 7 / 10);
        bool hasCode = false;
        // The 900,000 cap keeps photoBytes/78 well under the photo's 18,396 lines, so the modulus
        // in mail stays positive however few mails share the size.
        std::string mail = box.mail(i, std::min<std::size_t>(left / multipartLeft, 900'000), hasCode);
        codes += hasCode ? 1 : 0;
        // The mbox separator line; each mail follows it and ends with an empty line before the
        // next separator.
        std::string from = "From kunde" + std::to_string(i) + "@example.de Tue Jan 14 10:00:00 2025\n";
        std::fwrite(from.data(), 1, from.size(), file);
        std::fwrite(mail.data(), 1, mail.size(), file);
        std::fwrite("\n", 1, 1, file);
        written += from.size() + mail.size() + 1;
    }
    std::fclose(file);
    return codes;
}

// The MIME library's own share: GMime parses every message of the mailbox and lets it go,
// nothing else. In this process, so the page cache is warm as for the others.
Run gmimeAlone(const std::string& path)
{
    // Initialized before the clock starts, so only the parsing is timed.
    g_mime_init();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        fail("cannot read " + path);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double start = seconds();
    // reader::StreamSource yields one message at a time, so GMime sees the messages the reader
    // sees, and the time to cut them out counts with GMime's.
    reader::StreamSource mailbox(std::make_unique<reader::FileStream>(file, true), path);
    reader::RawMessage message;
    while (mailbox.next(message)) {
        // Each message is copied into a new byte array for the memory stream to parse.
        GByteArray* bytes = g_byte_array_sized_new(static_cast<guint>(message.bytes.size()));
        g_byte_array_append(bytes, reinterpret_cast<const guint8*>(message.bytes.data()),
                            static_cast<guint>(message.bytes.size()));
        GMimeStream* stream = g_mime_stream_mem_new_with_byte_array(bytes);
        GMimeParser* parser = g_mime_parser_new_with_stream(stream);
        // A message that fails to parse yields null and is skipped.
        if (GMimeMessage* mail = g_mime_parser_construct_message(parser, nullptr))
            g_object_unref(mail);
        g_object_unref(parser);
        g_object_unref(stream);
    }
    Run run;
    run.seconds = seconds() - start;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // Processor time of this whole process before and after, so the difference covers only the
    // loop.
    const auto cpu = [](const rusage& u) {
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    run.cpuSeconds = cpu(after) - cpu(before);
    return run;
}

// --- One hostile message ------------------------------------------------------------------------

void writeFile(const std::string& path, const std::string& head, char fill, std::size_t count,
               const std::string& unit)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        fail("cannot write " + path);
    std::fwrite(head.data(), 1, head.size(), file);
    std::string block;
    if (unit.empty())
        block.assign(1 << 20, fill);
    else
        for (std::size_t i = 0; i < (1 << 20) / unit.size(); ++i)
            block += unit;
    // perBlock counts fill bytes or whole units in one block: a header line is repeated as many
    // times as fit in 1 MiB.
    const std::size_t perBlock = unit.empty() ? block.size() : block.size() / unit.size();
    // For 50,000,000 commas this makes 47 full MiB blocks and a last write of 716,928 bytes.
    for (std::size_t done = 0; done < count; done += perBlock) {
        const std::size_t n = std::min(perBlock, count - done) * (unit.empty() ? 1 : unit.size());
        std::fwrite(block.data(), 1, n, file);
    }
    std::fwrite("\n", 1, 1, file);
    std::fclose(file);
}

// Size in decimal megabytes, the unit the rates are reported in.
double fileMB(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return static_cast<double>(size) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The upper of the two middle values for an even count; runs is at least 1, so values is never
    // empty here.
    return values[values.size() / 2];
}

int g_goals = 0;
int g_met = 0;

// Tallies every goal checked and each one met, for the summary line at the end; the order in which
// one printf's verdicts run leaves the tally the same.
const char* verdict(bool met)
{
    ++g_goals;
    g_met += met ? 1 : 0;
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t mails = 20000;
    std::size_t mebibytes = 1024;
    int runs = 3;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--mails" && i + 1 < argc)
            mails = std::max(10, std::atoi(argv[++i]));
        else if (a == "--size" && i + 1 < argc)
            mebibytes = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            keep = true;
        else if (a == "--bestellcode" && i + 1 < argc)
            g_bestellcode = argv[++i];
        else
            fail("usage: bench_reader [--mails N] [--size MiB] [--runs R] [--keep] [--bestellcode PROGRAM]");
    }
    // The program's directory including its slash; with no slash rfind gives npos, npos + 1 wraps
    // to 0, and the files go to the current directory.
    const std::string folder = std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1);
    const std::string mbox = folder + "bench-reader.mbox";

    const double writeStart = seconds();
    // The size in bytes: 1024 shifted by 20 is 1,073,741,824.
    const std::size_t codes = writeMailbox(mbox, mails, mebibytes << 20);
    const double size = fileMB(mbox);
    // The GiB figure turns the decimal size back into bytes and divides by 2^30.
    std::printf("Mailbox: %zu mails, %.0f MB (%.2f GiB), %zu with an order code; written in %.1f s\n", mails,
                size, size * 1e6 / (1 << 30), codes, seconds() - writeStart);

    // Warm the page cache, so that both read from memory.
    measure({"cat", mbox});
    std::vector<double> grepSeconds;
    std::vector<double> textSeconds;
    std::vector<double> csvSeconds;
    std::vector<double> gmimeSeconds;
    std::vector<double> grepCpu;
    std::vector<double> textCpu;
    std::vector<double> csvCpu;
    std::vector<double> gmimeCpu;
    double textPeak = 0;
    double csvPeak = 0;
    // Anchored, so grep counts only lines that begin with the header text.
    const std::string pattern = "^" + std::string(kHeader);
    Run csv;
    // Each run measures grep, the text reader, the CSV reader and GMime in turn, so a slow phase
    // of the machine touches all of them alike.
    for (int run = 0; run < runs; ++run) {
        const Run grep = measure({"grep", "-c", pattern, mbox});
        grepSeconds.push_back(grep.seconds);
        grepCpu.push_back(grep.cpuSeconds);
        const Run text = measure({g_bestellcode, mbox});
        textSeconds.push_back(text.seconds);
        textCpu.push_back(text.cpuSeconds);
        textPeak = std::max(textPeak, text.peakMiB);
        csv = measure({g_bestellcode, "--csv", mbox});
        csvSeconds.push_back(csv.seconds);
        csvCpu.push_back(csv.cpuSeconds);
        csvPeak = std::max(csvPeak, csv.peakMiB);
        const Run gmime = gmimeAlone(mbox);
        gmimeSeconds.push_back(gmime.seconds);
        gmimeCpu.push_back(gmime.cpuSeconds);
        // grep -c prints one count line; only the first run's is shown.
        if (run == 0)
            std::printf("  grep -c finds the header line in %s of them (the others carry it encoded)",
                        grep.out.substr(0, grep.out.find('\n')).c_str());
    }
    std::printf("; median of %d runs each, alternating\n", runs);
    // Rates divide the decimal file size by the median wall time, giving MB/s.
    const double grepRate = size / median(grepSeconds);
    std::printf("  %-34s %8s %8s %8s %9s   %s\n", "reader", "MB/s", "vs grep", "CPU s", "peak MiB",
                "goals: >= 0.33 of grep, <= 150 MiB");
    std::printf("  %-34s %8.0f %8s %8.2f\n", "grep -c (the reference)", grepRate, "1.000", median(grepCpu));
    // Result holds references to the sample vectors, which outlive the loop over it.
    struct Result {
        const char* name;
        const std::vector<double>& times;
        const std::vector<double>& cpu;
        double peak;
    };
    for (const Result& r : {Result{"bestellcode, text", textSeconds, textCpu, textPeak},
                            Result{"bestellcode --csv", csvSeconds, csvCpu, csvPeak}}) {
        const double rate = size / median(r.times);
        // Two goals per reader: at least a third of grep's rate, and a peak of at most 150 MiB.
        std::printf("  %-34s %8.0f %8.3f %8.2f %9.1f   %s, %s\n", r.name, rate, rate / grepRate,
                    median(r.cpu), r.peak, verdict(rate / grepRate >= 1.0 / 3), verdict(r.peak <= 150));
    }
    const double gmimeRate = size / median(gmimeSeconds);
    std::printf("  %-34s %8.0f %8.3f %8.2f   (the MIME library's parse alone, for comparison)\n",
                "GMime alone", gmimeRate, gmimeRate / grepRate, median(gmimeCpu));
    // --keep leaves the mailbox for another run; the hostile file is always removed.
    if (!keep)
        std::remove(mbox.c_str());

    std::printf("One hostile message (goal: peak memory a small multiple of the input, at most 8 times)\n");
    std::printf("  %-40s %8s %8s %9s %10s\n", "input", "MB", "seconds", "peak MiB", "per input");
    const std::string hostile = folder + "bench-reader-hostile.txt";
    const std::string header = std::string(kHeader) + "\n";
    struct Case {
        const char* name;
        std::string head;
        char fill;
        std::size_t count;
        std::string unit;
        const char* option = nullptr;
    };
    // Each case is written as head, then count copies of fill or of unit; the last has no head and
    // repeats the header line a million times.
    const std::vector<Case> cases = {
        {"a 50 MB value line (the town)",
         header + "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,A,B,C,12345,", 'x', 50'000'000, ""},
        {"the same, --json", header + "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,A,B,C,12345,", 'x',
         50'000'000, "", "--json"},
        {"50 MB of commas", header, ',', 50'000'000, ""},
        {"1,000,000 header lines", "", 0, 1'000'000, header},
    };
    for (const Case& c : cases) {
        writeFile(hostile, c.head, c.fill, c.count, c.unit);
        const double mb = fileMB(hostile);
        // option is null unless the case names one, such as --json.
        const Run run =
            c.option ? measure({g_bestellcode, c.option, hostile}) : measure({g_bestellcode, hostile});
        // Peak over input, both in bytes: a 100 MiB peak on a 50 MB input gives 104,857,600 /
        // 50,000,000, about 2.10, within the goal of 8.
        const double perInput = run.peakMiB * (1 << 20) / (mb * 1e6);
        std::printf("  %-40s %8.0f %8.2f %9.1f %10.2f   %s\n", c.name, mb, run.seconds, run.peakMiB, perInput,
                    verdict(perInput <= 8));
    }
    std::remove(hostile.c_str());
    std::printf("reader goals met: %d of %d\n", g_met, g_goals);
    return EXIT_SUCCESS;
}
