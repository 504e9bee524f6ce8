#include "system/game/GameStory.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "system/game/StoryStream.h"
#include "win32/carchive.h"

namespace
{
// The fewest bytes a stored paragraph takes: version, text length, type, key.
constexpr int64_t kStoredParagraphMin = 4 + 4 + 4 + CGameStoryParagraph::KEY_SIZE;
}  // namespace

CGameStoryParagraph::CGameStoryParagraph()
    : m_eType(static_cast<ENUM_STORYPARAGRAPH_TYPE>(0)),
      m_eDifficulty(static_cast<ENUM_DIFFICULTY_LEVEL>(0)),
      m_szText{},
      m_nStatus(1)
{
    std::memset(m_szKey, 0xFF, sizeof(m_szKey));
}

int CGameStoryParagraph::Save(std::ostream& out) const
{
    const int32_t length = static_cast<int32_t>(strnlen(m_szText, TEXT_SIZE - 1));
    story_io::PutI32(out, VERSION);
    story_io::PutI32(out, length);
    out.write(m_szText, length);
    story_io::PutI32(out, m_eType);
    out.write(m_szKey, KEY_SIZE);
    return 1;
}

BOOL CGameStoryParagraph::Load(std::istream& in)
{
    CGameStoryParagraph read;
    int32_t version = 0, length = 0, type = 0;
    if (!story_io::GetI32(in, version) || !story_io::GetI32(in, length)) return FALSE;
    if (length < 0 || length > TEXT_SIZE - 1) return FALSE;
    if (!story_io::GetBytes(in, read.m_szText, length)) return FALSE;
    if (!story_io::GetI32(in, type) || !story_io::GetBytes(in, read.m_szKey, KEY_SIZE)) return FALSE;
    read.m_eType = static_cast<ENUM_STORYPARAGRAPH_TYPE>(type);
    *this = read;
    return TRUE;
}

void CGameStoryParagraph::SerializeStatus(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << int32_t{1} << m_nStatus;
        return;
    }
    int32_t one = 0;
    ar >> one >> m_nStatus;
}

CGameStory::CGameStory()
    : m_szName{},
      m_dwStoryData(0),
      m_eStoryType(static_cast<ENUM_STORY_TYPE>(0)),
      m_dwParagraphCount(0),
      m_nStoryData2(0)
{
}

CGameStory::~CGameStory() = default;

BOOL CGameStory::CopyFrom(const CGameStory& other)
{
    if (this == &other) return TRUE;
    std::unique_ptr<CGameStoryParagraph[]> copy;
    if (other.m_dwParagraphCount > 0)
    {
        copy.reset(new (std::nothrow) CGameStoryParagraph[other.m_dwParagraphCount]);
        if (!copy) return FALSE;
        std::copy_n(other.m_pParagraphs.get(), other.m_dwParagraphCount, copy.get());
    }
    std::memcpy(m_szName, other.m_szName, sizeof(m_szName));
    m_dwStoryData = other.m_dwStoryData;
    m_eStoryType = other.m_eStoryType;
    m_dwParagraphCount = other.m_dwParagraphCount;
    m_pParagraphs = std::move(copy);
    m_nStoryData2 = other.m_nStoryData2;
    return TRUE;
}

DWORD CGameStory::AddStoryParagraph()
{
    if (m_dwParagraphCount == NO_INDEX - 1) return NO_INDEX;
    std::unique_ptr<CGameStoryParagraph[]> grown(new (std::nothrow) CGameStoryParagraph[m_dwParagraphCount + 1]);
    if (!grown) return NO_INDEX;
    if (m_dwParagraphCount > 0) std::copy_n(m_pParagraphs.get(), m_dwParagraphCount, grown.get());
    m_pParagraphs = std::move(grown);
    return m_dwParagraphCount++;
}

void CGameStory::SetStoryParagraph(DWORD index, ENUM_STORYPARAGRAPH_TYPE type, ENUM_DIFFICULTY_LEVEL difficulty,
                                   const char* key, const char* text, int status, DWORD storyData)
{
    if (index >= m_dwParagraphCount) return;
    CGameStoryParagraph& p = m_pParagraphs[index];
    p.m_eType = type;
    p.m_eDifficulty = difficulty;
    std::memset(p.m_szKey, 0xFF, sizeof(p.m_szKey));
    if (key)
    {
        const size_t n = strnlen(key, CGameStoryParagraph::KEY_SIZE - 1);
        std::memcpy(p.m_szKey, key, n);
        p.m_szKey[n] = 0;
    }
    std::memset(p.m_szText, 0, sizeof(p.m_szText));
    if (text) std::memcpy(p.m_szText, text, strnlen(text, CGameStoryParagraph::TEXT_SIZE - 1));
    p.m_nStatus = status;
    m_dwStoryData = storyData;
}

int CGameStory::DeleteStoryParagraph(DWORD index)
{
    if (index >= m_dwParagraphCount) return 0;
    std::copy(m_pParagraphs.get() + index + 1, m_pParagraphs.get() + m_dwParagraphCount, m_pParagraphs.get() + index);
    --m_dwParagraphCount;
    return 1;
}

int CGameStory::Save(std::ostream& out) const
{
    story_io::PutI32(out, VERSION);
    story_io::PutI32(out, static_cast<int32_t>(m_dwStoryData));
    story_io::PutI32(out, m_eStoryType);
    story_io::PutI32(out, static_cast<int32_t>(m_dwParagraphCount));
    story_io::PutI32(out, m_nStoryData2);
    for (DWORD i = 0; i < m_dwParagraphCount; ++i) m_pParagraphs[i].Save(out);
    return 1;
}

BOOL CGameStory::Load(std::istream& in)
{
    int32_t version = 0;
    if (!story_io::GetI32(in, version)) return FALSE;
    char name[NAME_SIZE] = {};
    int32_t data = 0, type = 0, count = 0, data2 = 0;
    if (version == 1)
    {
        int32_t length = 0;
        if (!story_io::GetI32(in, length) || length < 0 || length > NAME_SIZE - 1) return FALSE;
        if (!story_io::GetBytes(in, name, length)) return FALSE;
    }
    if (version >= 2 && !story_io::GetI32(in, data)) return FALSE;
    if (!story_io::GetI32(in, type) || !story_io::GetI32(in, count)) return FALSE;
    if (version >= 3 && !story_io::GetI32(in, data2)) return FALSE;
    if (count < 0 || count > story_io::BytesLeft(in) / kStoredParagraphMin) return FALSE;

    std::unique_ptr<CGameStoryParagraph[]> paragraphs;
    if (count > 0)
    {
        paragraphs.reset(new (std::nothrow) CGameStoryParagraph[count]);
        if (!paragraphs) return FALSE;
        for (int32_t i = 0; i < count; ++i)
            if (!paragraphs[i].Load(in)) return FALSE;
    }
    std::memcpy(m_szName, name, sizeof(m_szName));
    m_dwStoryData = static_cast<DWORD>(data);
    m_eStoryType = static_cast<ENUM_STORY_TYPE>(type);
    m_dwParagraphCount = static_cast<DWORD>(count);
    m_pParagraphs = std::move(paragraphs);
    m_nStoryData2 = data2;
    return TRUE;
}

void CGameStory::SerializeStatus(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << int32_t{1} << static_cast<int32_t>(m_dwParagraphCount);
        for (DWORD i = 0; i < m_dwParagraphCount; ++i) m_pParagraphs[i].SerializeStatus(ar);
        return;
    }
    int32_t one = 0, stored = 0;
    ar >> one >> stored;
    for (int32_t i = 0; i < stored; ++i)
    {
        if (static_cast<DWORD>(i) < m_dwParagraphCount)
        {
            m_pParagraphs[i].SerializeStatus(ar);
            continue;
        }
        CGameStoryParagraph extra;  // kept in step, then dropped
        extra.SerializeStatus(ar);
    }
}
