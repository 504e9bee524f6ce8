#include "testing/allocation_counter.h"

// The replacements below hand out malloc memory and give it back with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

namespace
{
// Counted per thread: the graphics driver's own threads allocate at any time.
thread_local uint64_t t_allocationCount = 0;

void* CountedAllocate(std::size_t size)
{
    ++t_allocationCount;
    return std::malloc(size ? size : 1);
}
}  // namespace

uint64_t kvtest::AllocationCount()
{
    return t_allocationCount;
}

void* operator new(std::size_t size)
{
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size);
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
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
