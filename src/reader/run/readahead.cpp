#include "reader/run/readahead.h"

#include <algorithm>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#endif

namespace reader {

namespace {

// Messages under way at most: enough to keep every worker busy while the giver fetches the next,
// few enough that the orders come out soon after their messages arrived.
constexpr std::size_t kJobsPerWorker = 4;
constexpr std::size_t kMostWorkers = 4;

} // namespace

ReadAhead::ReadAhead(DecoderMaker makeDecoder, std::size_t workers)
    : m_makeDecoder(makeDecoder), m_workerCount(workers), m_inline(makeDecoder())
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

std::size_t ReadAhead::defaultWorkers()
{
    std::size_t threads = std::thread::hardware_concurrency();
#ifdef __linux__
    // A program confined to some of the processors (taskset, a container) runs on those only.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        threads = static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    return threads > 1 ? std::min(threads - 1, kMostWorkers) : 0;
}

void ReadAhead::read(RawMessage&& message, Done done)
{
    if (m_workers.empty() && m_workerCount > 0) {
        try {
            for (std::size_t i = 0; i < m_workerCount; ++i)
                m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // The system gives no more threads: read with those there are, or here.
        }
        m_workerCount = m_workers.size();
    }
    if (m_workerCount == 0) {
        done(m_inline.read(std::move(message)));
        return;
    }

    const std::size_t bytes = message.bytes.size();
    std::unique_lock lock(m_mutex);
    while (!m_jobs.empty() && (m_jobs.front().ready || m_jobs.size() >= kJobsPerWorker * m_workerCount ||
                               m_bytes + bytes > kHeldBytes))
        handOnFirst(lock);
    Job& job = m_jobs.emplace_back();
    job.message = std::move(message);
    job.done = std::move(done);
    job.bytes = bytes;
    m_bytes += bytes;
    lock.unlock();
    m_work.notify_one();
}

void ReadAhead::finish()
{
    std::unique_lock lock(m_mutex);
    while (!m_jobs.empty())
        handOnFirst(lock);
}

// Waits for the first job, reading one not yet started meanwhile rather than idling, takes it off
// and calls its `done` outside the lock.
void ReadAhead::handOnFirst(std::unique_lock<std::mutex>& lock)
{
    while (!m_jobs.front().ready) {
        if (const auto next = firstNotStarted(); next != m_jobs.end())
            readJob(*next, m_inline, lock);
        else
            m_ready.wait(lock);
    }
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_bytes -= job.bytes;
    lock.unlock();
    if (job.failure)
        std::rethrow_exception(job.failure);
    job.done(std::move(job.read));
    lock.lock();
}

std::deque<ReadAhead::Job>::iterator ReadAhead::firstNotStarted()
{
    return std::find_if(m_jobs.begin(), m_jobs.end(), [](const Job& job) { return !job.started; });
}

// A deque keeps its other elements in place while the giver adds and takes jobs, so `job` stays
// valid with the lock let go.
void ReadAhead::readJob(Job& job, MailReader& reader, std::unique_lock<std::mutex>& lock)
{
    job.started = true;
    RawMessage message = std::move(job.message);
    lock.unlock();
    ReadMessage read;
    std::exception_ptr failure;
    try {
        read = reader.read(std::move(message));
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    job.read = std::move(read);
    job.failure = failure;
    job.ready = true;
}

void ReadAhead::work()
{
    MailReader reader(m_makeDecoder());
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stopping || firstNotStarted() != m_jobs.end(); });
        if (m_stopping)
            return;
        readJob(*firstNotStarted(), reader, lock);
        m_ready.notify_all();
    }
}

} // namespace reader
