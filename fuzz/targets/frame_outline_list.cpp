// Fuzz target: a trail's frame-outline list (key, count and outlines of eleven values), read
// over the class library's archive from a file. The whole input is the record.
//
// A list that reads is written again; the written record must read back and write to the
// same bytes.

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/SkinSet.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
bool LoadOutLineFile(const std::string& path, SFrameOutLineList& list)
{
    CFile file;
    KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        list.Serialize(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

std::string StoreOutLineFile(const std::string& path, SFrameOutLineList& list)
{
    {
        CFile file;
        KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        ar.Close();
    }
    return kvfuzz::ReadFileBytes(path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    const std::string in = kvfuzz::WriteTempFile("in.fol", data, size);
    SFrameOutLineList list;
    if (!LoadOutLineFile(in, list)) return 0;
    // Every outline costs its 44 bytes.
    KV_FUZZ_CHECK(static_cast<size_t>(list.GetCount()) * 44 + 16 <= size);
    KV_FUZZ_CHECK(list.GetFrameOutLine(list.GetCount()) == nullptr);

    const std::string first = StoreOutLineFile(kvfuzz::TempDir() + "/first.fol", list);
    SFrameOutLineList again;
    KV_FUZZ_CHECK(LoadOutLineFile(kvfuzz::TempDir() + "/first.fol", again));
    KV_FUZZ_CHECK(StoreOutLineFile(kvfuzz::TempDir() + "/second.fol", again) == first);
    return 0;
}
