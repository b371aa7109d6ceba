#pragma once

// Messages read into their orders on threads of their own while the next ones arrive, handed on
// in the order they were given, on the giver's thread. Reading a message is most of bestellcode's
// work; a mailbox or a folder hands them over faster than one thread reads them.

#include "reader/mime/decoder.h"
#include "reader/run/mailreader.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace reader {

class ReadAhead {
public:
    using Done = std::function<void(ReadMessage&&)>;
    using DecoderMaker = std::unique_ptr<MimeDecoder> (*)();

    // Each worker reads with a decoder of its own. With no workers each message is read at once,
    // on the giver's thread.
    ReadAhead(DecoderMaker makeDecoder, std::size_t workers);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Reads `message` and calls `done` with it once every message given before has had its
    // call; meanwhile calls those of earlier ones that are ready. Waits while the messages under
    // way hold more than a few megabytes, so that memory stays bounded whatever the folder.
    void read(RawMessage&& message, Done done);
    // Calls `done` of every message given so far.
    void finish();

    // One worker fewer than the processor has threads for this program, for the one that fetches
    // and writes.
    static std::size_t defaultWorkers();
    // Bytes of the messages under way at most, besides the one being given.
    static constexpr std::size_t kHeldBytes = std::size_t(8) << 20;

private:
    struct Job {
        RawMessage message;
        Done done;
        std::size_t bytes = 0;
        bool started = false;
        bool ready = false;
        ReadMessage read;
        std::exception_ptr failure;
    };

    void work();
    void handOnFirst(std::unique_lock<std::mutex>& lock);
    std::deque<Job>::iterator firstNotStarted();
    static void readJob(Job& job, MailReader& reader, std::unique_lock<std::mutex>& lock);

    DecoderMaker m_makeDecoder;
    std::size_t m_workerCount;
    MailReader m_inline;
    std::vector<std::thread> m_workers;

    std::mutex m_mutex;
    std::condition_variable m_work;  // a job to start, or the end
    std::condition_variable m_ready; // a job read
    std::deque<Job> m_jobs;          // given and not yet handed on, in order
    std::size_t m_bytes = 0;         // of the jobs' messages
    bool m_stopping = false;
};

} // namespace reader
