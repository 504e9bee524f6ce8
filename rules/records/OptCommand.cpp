#include "rules/records/OptCommand.h"

#include <cstring>

char* COptCommand::OwnBuffer() const
{
    char* buf = m_pBuf;
    const char* own = reinterpret_cast<const char*>(this) + BUF_OFFSET;
    return buf == own ? buf : nullptr;
}

HRESULT OPT_setIntParams(COptCommand* command, const int* values, int count, const char* text)
{
    if (!command) return E_FAIL;
    if (values && count < 1) return E_FAIL;
    if (!values && !text) return S_FALSE;
    if (count > COptCommand::MAX_INT_PARAMS) count = COptCommand::MAX_INT_PARAMS;
    const size_t textLength = text ? std::strlen(text) : 0;
    if (!values) count = 0;
    char* buf = command->OwnBuffer();
    if (!buf) return E_FAIL;
    const size_t need = static_cast<size_t>(count) * sizeof(int) + textLength + 1;
    if (need > static_cast<size_t>(COptCommand::BUF_SIZE)) return E_FAIL;

    command->m_byCount = static_cast<BYTE>(count);
    if (count) std::memcpy(buf, values, static_cast<size_t>(count) * sizeof(int));
    if (textLength) std::memcpy(buf + count * sizeof(int), text, textLength);
    buf[count * sizeof(int) + textLength] = '\0';
    return S_OK;
}

namespace
{
// Ints that lie inside the buffer.
int StoredCount(const COptCommand* command)
{
    const int count = command->m_byCount;
    const int fit = COptCommand::BUF_SIZE / static_cast<int>(sizeof(int));
    return count < fit ? count : fit;
}
}  // namespace

int OPT_getIntParams(const COptCommand* command, int* values, int room)
{
    if (!command || !values || room < 1) return 0;
    const char* buf = command->OwnBuffer();
    if (!buf) return 0;
    const int stored = StoredCount(command);
    const int n = room < stored ? room : stored;
    if (n > 0) std::memcpy(values, buf, static_cast<size_t>(n) * sizeof(int));
    return n;
}

HRESULT OPT_getStrParam(const COptCommand* command, char* text, int room)
{
    if (!command || !text || room < 1) return E_FAIL;
    const char* buf = command->OwnBuffer();
    if (!buf) return E_FAIL;
    const size_t offset = static_cast<size_t>(StoredCount(command)) * sizeof(int);
    const char* src = buf + offset;
    const size_t left = static_cast<size_t>(COptCommand::BUF_SIZE) - offset;
    const size_t length = strnlen(src, left);
    const size_t copy = length < static_cast<size_t>(room) ? length : static_cast<size_t>(room) - 1;
    std::memcpy(text, src, copy);
    text[copy] = '\0';
    return S_OK;
}
