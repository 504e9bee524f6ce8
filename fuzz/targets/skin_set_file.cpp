// Fuzz target: a skin-set file over the fixture mesh file of a skeleton-msd library (item 1).
// The whole input is the skin-set file.
//
// A set that loads has one skin and one material set; it is written again, and the written
// file must load and write to the same bytes.

#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkinSet.h"
#include "vantor_fixtures/MsdFixture.h"

namespace
{
// The library, made once in a folder of its own beside the process's folder.
CSkeletonMsdLib& FuzzMsdLib()
{
    static CSkeletonMsdLib* lib = []
    {
        const std::string folder = kvfuzz::TempDir() + "-msd";
        std::filesystem::create_directories(folder + "/in");
        const std::string msd = vfix::WriteMsd(folder + "/in", "body.msd");
        const std::string idx = folder + "/SkMsd.idx";
        {
            CIndexLib writer;
            DWORD id = 0;
            KV_FUZZ_CHECK(SUCCEEDED(writer.Create(idx.c_str(), "Msd", 0)));
            KV_FUZZ_CHECK(SUCCEEDED(writer.Import(msd.c_str(), &id, 1)) && id == 1);
        }
        auto* made = new CSkeletonMsdLib;
        KV_FUZZ_CHECK(SUCCEEDED(made->Load(idx.c_str(), 0, 1, 1, 0)));
        return made;
    }();
    return *lib;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    FuzzMsdLib();
    const std::string in = kvfuzz::WriteTempFile("in.sks", data, size);
    CSkinSet set;
    if (FAILED(set.Serialize(in.c_str(), 0)))
    {
        KV_FUZZ_CHECK(set.GetNumSkin() == 0 && set.GetFrameOutLineListCount() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(set.GetNumSkin() == 1 && set.GetMaterialSet(0) != nullptr && set.GetMaterialSet(1) == nullptr);
    const std::string first = kvfuzz::TempDir() + "/first.sks";
    KV_FUZZ_CHECK(SUCCEEDED(set.Serialize(first.c_str(), 1)));
    CSkinSet again;
    KV_FUZZ_CHECK(SUCCEEDED(again.Serialize(first.c_str(), 0)));
    const std::string second = kvfuzz::TempDir() + "/second.sks";
    KV_FUZZ_CHECK(SUCCEEDED(again.Serialize(second.c_str(), 1)));
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(first) == kvfuzz::ReadFileBytes(second));
    return 0;
}
