#include "brelix/BXSafeStr.h"

#include <cstring>

namespace
{
template <class C>
uint32_t BoundedLen(const C* text, uint32_t max)
{
    uint32_t n = 0;
    while (n < max && text[n] != 0) ++n;
    return n;
}

template <class C>
uint32_t CopyAt(C* dest, uint32_t used, uint32_t capacity, const C* src)
{
    uint32_t n = src ? BoundedLen(src, capacity - 1 - used) : 0;
    if (n) std::memmove(dest + used, src, n * sizeof(C));
    dest[used + n] = 0;
    return used + n;
}

template <class C>
uint32_t SafeCpy(C* dest, uint32_t capacity, const C* src)
{
    if (!dest || capacity == 0) return 0;
    return CopyAt(dest, 0, capacity, src);
}

template <class C>
uint32_t SafeCat(C* dest, uint32_t capacity, const C* src)
{
    if (!dest || capacity == 0) return 0;
    uint32_t used = BoundedLen(dest, capacity);
    if (used == capacity)
    {
        dest[capacity - 1] = 0;
        return capacity - 1;
    }
    return CopyAt(dest, used, capacity, src);
}
}  // namespace

uint32_t BX_SafeStrCpy(char* dest, uint32_t capacity, const char* src)
{
    return SafeCpy(dest, capacity, src);
}
uint32_t BX_SafeStrCpyW(char16_t* dest, uint32_t capacity, const char16_t* src)
{
    return SafeCpy(dest, capacity, src);
}
uint32_t BX_SafeStrCat(char* dest, uint32_t capacity, const char* src)
{
    return SafeCat(dest, capacity, src);
}
uint32_t BX_SafeStrCatW(char16_t* dest, uint32_t capacity, const char16_t* src)
{
    return SafeCat(dest, capacity, src);
}
