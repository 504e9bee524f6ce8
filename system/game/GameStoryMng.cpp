#include "system/game/GameStoryMng.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <utility>

#include "system/game/StoryStream.h"
#include "win32/carchive.h"
#include "win32/host_path.h"

namespace
{
// The fewest bytes a stored story takes: version, type, paragraph count.
constexpr int64_t kStoredStoryMin = 4 + 4 + 4;
}  // namespace

CGameStoryMng* CGameStoryMng::m_pGameStoryMng = nullptr;

CGameStoryMng::CGameStoryMng() : m_nStoryCount(0) {}

CGameStoryMng::~CGameStoryMng() = default;

CGameStoryMng* CGameStoryMng::GetGameStoryMng()
{
    if (!m_pGameStoryMng) m_pGameStoryMng = new (std::nothrow) CGameStoryMng;
    return m_pGameStoryMng;
}

int CGameStoryMng::AddNewStory()
{
    if (m_nStoryCount == INT32_MAX) return -1;
    std::unique_ptr<CGameStory[]> grown(new (std::nothrow) CGameStory[m_nStoryCount + 1]);
    if (!grown) return -1;
    for (int i = 0; i < m_nStoryCount; ++i)
        if (!grown[i].CopyFrom(m_pStorys[i])) return -1;
    m_pStorys = std::move(grown);
    return m_nStoryCount++;
}

void CGameStoryMng::SetStory(int index, DWORD storyData, ENUM_STORY_TYPE storyType, int storyData2)
{
    if (index < 0 || index >= m_nStoryCount) return;
    CGameStory& s = m_pStorys[index];
    s.m_dwStoryData = storyData;
    s.m_eStoryType = storyType;
    s.m_nStoryData2 = storyData2;
}

int CGameStoryMng::DeleteStory(int index)
{
    if (index < 0 || index >= m_nStoryCount) return 0;
    std::move(m_pStorys.get() + index + 1, m_pStorys.get() + m_nStoryCount, m_pStorys.get() + index);
    m_pStorys[m_nStoryCount - 1] = CGameStory();  // the array keeps its size
    --m_nStoryCount;
    return 1;
}

void CGameStoryMng::ResetAllStorys()
{
    for (int i = 0; i < m_nStoryCount; ++i)
        for (DWORD p = 0; p < m_pStorys[i].GetParagraphCount(); ++p)
            m_pStorys[i].GetParagraph(p)->m_nStatus = p == 0 ? 0 : 1;
}

int CGameStoryMng::Save(const char* path) const
{
    if (!path) return 0;
    std::ofstream out(plat::HostPath(path), std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    out.write(FILE_TAG, FILE_TAG_SIZE);
    story_io::PutI32(out, FILE_VERSION);
    story_io::PutI32(out, m_nStoryCount);
    for (int i = 0; i < m_nStoryCount; ++i) m_pStorys[i].Save(out);
    out.flush();
    return out ? 1 : 0;
}

int CGameStoryMng::Load(const char* path)
{
    if (!path) return 0;
    std::ifstream in(plat::HostPath(path), std::ios::binary);
    if (!in) return 0;
    char tag[FILE_TAG_SIZE];
    if (!story_io::GetBytes(in, tag, FILE_TAG_SIZE) || std::memcmp(tag, FILE_TAG, FILE_TAG_SIZE) != 0) return 0;
    int32_t version = 0, count = 0;
    if (!story_io::GetI32(in, version) || !story_io::GetI32(in, count)) return 0;
    if (count < 0 || count > story_io::BytesLeft(in) / kStoredStoryMin) return 0;

    std::unique_ptr<CGameStory[]> read;
    if (count > 0)
    {
        read.reset(new (std::nothrow) CGameStory[count]);
        if (!read) return 0;
        for (int32_t i = 0; i < count; ++i)
            if (!read[i].Load(in)) return 0;
    }
    m_pStorys = std::move(read);
    m_nStoryCount = count;
    return 1;
}

void CGameStoryMng::SerializeStatus(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << int32_t{1} << static_cast<int32_t>(m_nStoryCount);
        for (int i = 0; i < m_nStoryCount; ++i) m_pStorys[i].SerializeStatus(ar);
        return;
    }
    int32_t one = 0, stored = 0;
    ar >> one >> stored;
    for (int32_t i = 0; i < stored; ++i)
    {
        if (i < m_nStoryCount)
        {
            m_pStorys[i].SerializeStatus(ar);
            continue;
        }
        CGameStory extra;  // kept in step, then dropped
        extra.SerializeStatus(ar);
    }
}
