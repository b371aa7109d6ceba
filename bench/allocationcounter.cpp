/*
 * Counts heap allocations in one atomic counter that bench::allocationCount reads. With glibc,
 * malloc, calloc, realloc and memalign are replaced to count and then forward to glibc's internal
 * entry points, and operator new counts through malloc. Elsewhere operator new counts by itself.
 * Every delete form returns memory through std::free.
 */
#include "allocationcounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic so allocations on any thread add without lost increments; relaxed order suffices because
// only the total is ever read.
std::atomic<std::uint64_t> g_allocations{0};

void count()
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

std::uint64_t bench::allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

#if defined(__GLIBC__)

// glibc's own entry points, behind the public names this file takes over. aligned_alloc and
// posix_memalign stay glibc's and are not counted; nothing on the measured paths uses them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept
{
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept
{
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept
{
    // Counted once per call, whether the call grows, shrinks or frees the block.
    count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    count();
    return __libc_memalign(alignment, size);
}
void free(void* p) noexcept
{
    __libc_free(p);
}
}

namespace {

// Counted once, in malloc.
void* allocate(std::size_t size)
{
    // A zero-byte request asks for one byte so each new returns a distinct non-null pointer; a
    // null from malloc becomes std::bad_alloc.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

#else

namespace {

void* allocate(std::size_t size)
{
    // Counted here because std::malloc is not wrapped on this path.
    count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

#endif

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
