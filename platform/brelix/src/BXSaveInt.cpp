#include "brelix/BXSaveInt.h"

namespace
{
constexpr int kIntSize = 4;

template <class P>
int LoadAt(P** cursor, int remaining, int& value)
{
    if (!cursor || !*cursor || remaining < kIntSize) return -1;
    const auto* b = reinterpret_cast<const uint8_t*>(*cursor);
    uint32_t v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
                 static_cast<uint32_t>(b[3]) << 24;
    value = static_cast<int>(v);
    *cursor += kIntSize;
    return kIntSize;
}
}  // namespace

int GetSaveSizeInt(int)
{
    return kIntSize;
}

int SaveInt(char** cursor, int remaining, int value)
{
    if (!cursor || !*cursor || remaining < kIntSize) return -1;
    auto* b = reinterpret_cast<uint8_t*>(*cursor);
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < kIntSize; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    *cursor += kIntSize;
    return kIntSize;
}

int LoadInt(char** cursor, int remaining, int& value)
{
    return LoadAt(cursor, remaining, value);
}
int LoadInt(const char** cursor, int remaining, int& value)
{
    return LoadAt(cursor, remaining, value);
}
