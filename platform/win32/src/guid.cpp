// GUIDs: random version 4 in Windows memory order and their text forms.

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "win32/system.h"

namespace
{
void RandomBytes(uint8_t* out, size_t n)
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
