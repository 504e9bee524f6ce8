// Fuzz target: the game story file, read by the story manager.
//
// A file that reads is saved again; the saved file must read back and save to the same bytes,
// and every name, key and text stays terminated inside its field.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/game/GameStoryMng.h"

namespace
{
void CheckFields(CGameStoryMng& mng)
{
    for (int i = 0; i < mng.StoryCount(); ++i)
    {
        const CGameStory& s = mng.Storys()[i];
        KV_FUZZ_CHECK(strnlen(s.m_szName, CGameStory::NAME_SIZE) < CGameStory::NAME_SIZE);
        for (DWORD p = 0; p < s.GetParagraphCount(); ++p)
            KV_FUZZ_CHECK(strnlen(s.GetParagraph(p)->m_szText, CGameStoryParagraph::TEXT_SIZE) <
                          CGameStoryParagraph::TEXT_SIZE);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = kvfuzz::WriteTempFile("story.dat", data, size);
    CGameStoryMng mng;
    if (mng.Load(path.c_str()) != 1)
    {
        KV_FUZZ_CHECK(mng.StoryCount() == 0);
        return 0;
    }
    CheckFields(mng);

    const std::string saved = kvfuzz::TempDir() + "/saved.dat";
    KV_FUZZ_CHECK(mng.Save(saved.c_str()) == 1);
    const std::string first = kvfuzz::ReadFileBytes(saved);
    CGameStoryMng back;
    KV_FUZZ_CHECK(back.Load(saved.c_str()) == 1);
    KV_FUZZ_CHECK(back.StoryCount() == mng.StoryCount());
    KV_FUZZ_CHECK(back.Save(saved.c_str()) == 1);
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(saved) == first);
    return 0;
}
