#pragma once
// CBXBuffer<N>: a fixed buffer of N bytes whose address is the address of its bytes, so
// a pointer to the bytes converts back to the buffer.

#include <cstddef>

template <size_t N>
struct CBXBuffer
{
    char m_Buffer[N];

    char* GetBuffer() { return m_Buffer; }
    const char* GetBuffer() const { return m_Buffer; }
    static constexpr size_t GetSize() { return N; }
};

static_assert(sizeof(CBXBuffer<488>) == 488);
