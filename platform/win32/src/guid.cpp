// GUIDs: random version 4 in Windows memory order and their text forms.

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "win32/system.h"

namespace
{
void FillRandom(uint8_t* out, size_t n)
{
    size_t done = 0;
    while (done < n)
    {
        const ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got > 0)
            done += static_cast<size_t>(got);
        else if (got < 0 && errno != EINTR)
            break;
    }
    if (done == n) return;
    // No kernel source: fall back on the library's.
    std::random_device device;
    for (; done < n; ++done) out[done] = static_cast<uint8_t>(device());
}

// Bumped in a forked child, so that it never hands out the bytes its parent also holds.
std::atomic<unsigned> g_randomGeneration{0};

void ForgetRandomAfterFork()
{
    g_randomGeneration.fetch_add(1, std::memory_order_relaxed);
}

// Kernel bytes drawn a block at a time per thread: one system call for many GUIDs.
void RandomBytes(uint8_t* out, size_t n)
{
    static const int registered = ::pthread_atfork(nullptr, nullptr, ForgetRandomAfterFork);
    (void)registered;
    struct SRandomPool
    {
        uint8_t bytes[512];
        size_t used = sizeof(bytes);
        unsigned generation = 0;
    };
    thread_local SRandomPool pool;
    const unsigned generation = g_randomGeneration.load(std::memory_order_relaxed);
    if (pool.generation != generation)
    {
        pool.used = sizeof(pool.bytes);
        pool.generation = generation;
    }
    if (n > sizeof(pool.bytes))
    {
        FillRandom(out, n);
        return;
    }
    if (sizeof(pool.bytes) - pool.used < n)
    {
        FillRandom(pool.bytes, sizeof(pool.bytes));
        pool.used = 0;
    }
    std::memcpy(out, pool.bytes + pool.used, n);
    // Bytes handed out are not kept.
    std::memset(pool.bytes + pool.used, 0, n);
    pool.used += n;
}

// 36 characters: Data1-Data2-Data3-Data4[0..1]-Data4[2..7].
std::string Plain(const GUID& g, bool upper)
{
    char text[40];
    const char* f =
        upper ? "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X" : "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x";
    std::snprintf(text, sizeof text, f, static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                  static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                  g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}
}  // namespace

HRESULT CoCreateGuid(GUID* guid)
{
    if (!guid) return E_INVALIDARG;
    uint8_t bytes[16];
    RandomBytes(bytes, sizeof bytes);
    std::memcpy(guid, bytes, sizeof bytes);
    guid->Data3 = static_cast<uint16_t>((guid->Data3 & 0x0FFF) | 0x4000);
    guid->Data4[0] = static_cast<uint8_t>((guid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}

int StringFromGUID2(const GUID& guid, LPWSTR buffer, int cchMax)
{
    const std::string text = plat::GuidToString(guid);
    const int needed = static_cast<int>(text.size()) + 1;
    if (!buffer || cchMax < needed) return 0;
    for (size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<char16_t>(text[i]);
    buffer[text.size()] = u'\0';
    return needed;
}

RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* out)
{
    if (!out) return RPC_S_OUT_OF_MEMORY;
    const std::string text = Plain(uuid ? *uuid : GUID{}, false);
    auto* copy = static_cast<unsigned char*>(std::malloc(text.size() + 1));
    if (!copy) return RPC_S_OUT_OF_MEMORY;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    *out = copy;
    return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* text)
{
    if (text)
    {
        std::free(*text);
        *text = nullptr;
    }
    return RPC_S_OK;
}

namespace plat
{
std::string GuidToString(const GUID& guid)
{
    return "{" + Plain(guid, true) + "}";
}
}  // namespace plat
