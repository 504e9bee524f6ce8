#pragma once
// The game story: stories made of text paragraphs, each with a type, a difficulty, a short key
// and a progress status. A story and its paragraphs are written to the story file by Save and
// read back by Load (plain bytes, 32-bit little-endian integers); the statuses travel apart
// through an archive (SerializeStatus).

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "win32/types.h"

class CArchive;

// The values belong to the story editor; any 32-bit value is kept as it is.
enum ENUM_STORYPARAGRAPH_TYPE : int32_t
{
};
enum ENUM_DIFFICULTY_LEVEL : int32_t
{
};
enum ENUM_STORY_TYPE : int32_t
{
};

class CGameStoryParagraph
{
public:
    static constexpr int KEY_SIZE = 8;
    static constexpr int TEXT_SIZE = 520;
    static constexpr int32_t VERSION = 2;

    CGameStoryParagraph();

    // Version, text length and text (no terminator), type, the 8 key bytes. Always 1.
    int Save(std::ostream& out) const;
    // Reads one paragraph into a freshly constructed one; on a short read or a text longer than
    // 519 bytes answers FALSE and leaves this paragraph as it was.
    BOOL Load(std::istream& in);
    void SerializeStatus(CArchive& ar);

    ENUM_STORYPARAGRAPH_TYPE m_eType;
    ENUM_DIFFICULTY_LEVEL m_eDifficulty;
    char m_szKey[KEY_SIZE];
    char m_szText[TEXT_SIZE];
    int32_t m_nStatus;
};

class CGameStory
{
public:
    static constexpr int NAME_SIZE = 128;
    static constexpr int32_t VERSION = 3;
    static constexpr DWORD NO_INDEX = 0xFFFFFFFF;

    CGameStory();
    virtual ~CGameStory();
    CGameStory(const CGameStory&) = delete;
    CGameStory& operator=(const CGameStory&) = delete;
    CGameStory(CGameStory&&) noexcept = default;
    CGameStory& operator=(CGameStory&&) noexcept = default;

    // Makes this story a copy of `other` with copies of its paragraphs; FALSE (and no change)
    // when memory runs out.
    BOOL CopyFrom(const CGameStory& other);

    // The index of the new paragraph, or NO_INDEX when memory runs out.
    DWORD AddStoryParagraph();
    void SetStoryParagraph(DWORD index, ENUM_STORYPARAGRAPH_TYPE type, ENUM_DIFFICULTY_LEVEL difficulty,
                           const char* key, const char* text, int status, DWORD storyData);
    // 1, or 0 for a bad index.
    int DeleteStoryParagraph(DWORD index);

    // Always 1.
    int Save(std::ostream& out) const;
    // Story versions 1 to 3 (1 carries a name, 2 the data value, 3 also the second one). A short
    // read, a name over 127 bytes, a paragraph count the rest of the stream cannot hold or a bad
    // paragraph answers FALSE and leaves the story as it was.
    BOOL Load(std::istream& in);
    void SerializeStatus(CArchive& ar);

    DWORD GetParagraphCount() const { return m_dwParagraphCount; }
    CGameStoryParagraph* GetParagraph(DWORD index)
    {
        return index < m_dwParagraphCount ? &m_pParagraphs[index] : nullptr;
    }
    const CGameStoryParagraph* GetParagraph(DWORD index) const
    {
        return index < m_dwParagraphCount ? &m_pParagraphs[index] : nullptr;
    }

    char m_szName[NAME_SIZE];
    DWORD m_dwStoryData;
    ENUM_STORY_TYPE m_eStoryType;

private:
    DWORD m_dwParagraphCount;
    std::unique_ptr<CGameStoryParagraph[]> m_pParagraphs;

public:
    int32_t m_nStoryData2;
};
