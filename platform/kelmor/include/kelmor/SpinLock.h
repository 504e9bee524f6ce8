#pragma once
// A lock held for a few updates only: a waiter spins briefly, then yields, instead of sleeping
// in the kernel. Not recursive. Meets BasicLockable (std::lock_guard).

#include <atomic>
#include <thread>

namespace kelmor
{
class SpinLock
{
public:
    void lock()
    {
        int spins = 0;
        while (m_held.exchange(true, std::memory_order_acquire))
        {
            while (m_held.load(std::memory_order_relaxed))
            {
                if (++spins < 64)
                    Pause();
                else
                    std::this_thread::yield();
            }
        }
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    static void Pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::atomic<bool> m_held{false};
};
}  // namespace kelmor
