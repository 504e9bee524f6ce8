#pragma once
// The story manager: the one list of stories, its story file and its status archive.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests and a fuzz target reach it.

#include <memory>

#include "system/game/GameStory.h"
#include "win32/types.h"

class CArchive;

class CGameStoryMng
{
public:
    static constexpr int32_t FILE_VERSION = 1;
    static constexpr char FILE_TAG[] = "MIRVANESTORY";
    static constexpr int FILE_TAG_SIZE = 12;

    CGameStoryMng();
    virtual ~CGameStoryMng();
    CGameStoryMng(const CGameStoryMng&) = delete;
    CGameStoryMng& operator=(const CGameStoryMng&) = delete;

    // The one manager, created on first use (null when that allocation fails).
    static CGameStoryMng* GetGameStoryMng();
    static CGameStoryMng* m_pGameStoryMng;

    CGameStory* Storys() { return m_pStorys.get(); }
    int StoryCount() const { return m_nStoryCount; }

    // The index of the new, empty story, or -1 when memory runs out (the list unchanged).
    int AddNewStory();
    void SetStory(int index, DWORD storyData, ENUM_STORY_TYPE storyType, int storyData2);
    // 1, or 0 for a bad index.
    int DeleteStory(int index);
    // The first paragraph of every story back to status 0, the others to 1.
    void ResetAllStorys();

    // 1, or 0 when the file cannot be created or written.
    int Save(const char* path) const;
    // 1; 0 when the file cannot be opened or lacks the tag (the stories unchanged). A file that
    // ends early or holds a count, name or text its fields or its bytes cannot hold answers 0
    // and leaves the stories unchanged too.
    int Load(const char* path);
    void SerializeStatus(CArchive& ar);

private:
    int m_nStoryCount;
    std::unique_ptr<CGameStory[]> m_pStorys;
};
