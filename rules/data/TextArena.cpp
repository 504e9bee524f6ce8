#include "rules/data/TextArena.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr size_t kFirstBlock = 1024;
constexpr size_t kMaxBlock = 64 * 1024;
}  // namespace

int CTextArena::Add(const char* text, size_t length)
{
    char* out = Append(length);
    if (length > 0) std::memcpy(out, text, length);
    return Size() - 1;
}

char* CTextArena::Append(size_t length)
{
    if (length >= UINT32_MAX) throw std::bad_alloc();
    const size_t need = length + 1;
    if (need > m_nRoom)
    {
        // Blocks double up to a ceiling; a longer text gets a block of its own size.
        m_nNextBlock = std::min(kMaxBlock, std::max(kFirstBlock, m_nNextBlock * 2));
        const size_t size = std::max(need, m_nNextBlock);
        m_blocks.emplace_back(new char[size]);
        m_pCur = m_blocks.back().get();
        m_nRoom = size;
    }
    char* out = m_pCur;
    m_texts.push_back({out, static_cast<uint32_t>(length)});  // nothing is taken when this throws
    out[length] = '\0';
    m_pCur += need;
    m_nRoom -= need;
    return out;
}

void CTextArena::Reserve(size_t count)
{
    m_texts.reserve(m_texts.size() + count);
}

void CTextArena::Clear()
{
    std::vector<SText>().swap(m_texts);
    std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
    m_pCur = nullptr;
    m_nRoom = 0;
    m_nNextBlock = 0;
}
