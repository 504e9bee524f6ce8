// Fuzz target: a scene object's diffuse record (every version) over the utility library's
// archive. A record that reads is written in the current form, which reads back and writes
// the same bytes; its frames are applied to vertex buffers of their size and blended.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/sceneobj/SceneObjDiffuse.h"

namespace
{
bool LoadDiffuse(const uint8_t* data, size_t size, SSceneObjDiffuseInfo& info)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        info.Serialize(ar);
        return true;
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
}

std::vector<uint8_t> StoreDiffuse(SSceneObjDiffuseInfo& info)
{
    CBXMemoryFile file;
    file.Create(1024, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        info.Serialize(ar);
        ar.Close();
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    SSceneObjDiffuseInfo info;
    if (!LoadDiffuse(data, size, info)) return 0;
    for (DWORD i = 0; i < info.GetNumFrames() && i < 8; ++i)
    {
        const SSceneObjDiffuseFrameInfo* frame = info.GetFrame(i);
        std::vector<DWORD> colours(frame->m_wNumVertices + 1u, 0x12345678u);
        STressVerticesEntry entry{4, frame->m_wNumVertices, colours.data()};
        frame->ApplyToVerticesEntry(&entry);
        KV_FUZZ_CHECK(colours.back() == 0x12345678u);
        const SSceneObjDiffuseFrameInfo* other = info.GetFrame(0);
        BlendDiffuseCodes(frame->m_Data.data(), frame->m_wEncodedSize, other->m_Data.data(), other->m_wEncodedSize,
                          frame->m_wNumVertices, static_cast<uint8_t>(i * 37), &entry);
        KV_FUZZ_CHECK(colours.back() == 0x12345678u);
    }
    const std::vector<uint8_t> first = StoreDiffuse(info);
    SSceneObjDiffuseInfo again;
    KV_FUZZ_CHECK(LoadDiffuse(first.data(), first.size(), again));
    KV_FUZZ_CHECK(StoreDiffuse(again) == first);
    return 0;
}
