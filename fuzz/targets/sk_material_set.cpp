// Fuzz target: a skin's material set (the materials of its subsets, empty entries kept),
// read over the class library's archive from a file. The whole input is the record.
//
// A set that reads is written again; the written record must read back and write to the
// same bytes.

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/SkMaterialSet.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
bool LoadMaterialSetFile(const std::string& path, CSkMaterialSet& set)
{
    CFile file;
    KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        set.Serialize(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

std::string StoreMaterialSetFile(const std::string& path, CSkMaterialSet& set)
{
    {
        CFile file;
        KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        set.Serialize(ar);
        ar.Close();
    }
    return kvfuzz::ReadFileBytes(path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    const std::string in = kvfuzz::WriteTempFile("in.mat", data, size);
    CSkMaterialSet set;
    if (!LoadMaterialSetFile(in, set)) return 0;
    // Every entry costs at least its 4-byte flag.
    KV_FUZZ_CHECK(static_cast<size_t>(set.GetNumMaterial()) * 4 + 8 <= size);
    KV_FUZZ_CHECK(set.GetMaterialData(set.GetNumMaterial()) == nullptr);

    const std::string first = StoreMaterialSetFile(kvfuzz::TempDir() + "/first.mat", set);
    CSkMaterialSet again;
    KV_FUZZ_CHECK(LoadMaterialSetFile(kvfuzz::TempDir() + "/first.mat", again));
    KV_FUZZ_CHECK(StoreMaterialSetFile(kvfuzz::TempDir() + "/second.mat", again) == first);
    return 0;
}
