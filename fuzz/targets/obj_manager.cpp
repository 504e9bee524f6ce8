// Fuzz target: the object manager's record. A record that loads is stored again; the stored
// form must load back and store to the same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXMemoryFile.h"
#include "system/command/ObjManager.h"

namespace
{
bool LoadObjManagerRecord(CObjManager& mng, const uint8_t* data, size_t size)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        mng.Serialize(ar);
        return mng.IsBuilt();
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
}

std::vector<uint8_t> StoreObjManagerRecord(CObjManager& mng)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        mng.Serialize(ar);
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    CObjManager mng;
    if (!LoadObjManagerRecord(mng, data, size)) return 0;
    const std::vector<uint8_t> first = StoreObjManagerRecord(mng);
    CObjManager again;
    KV_FUZZ_CHECK(LoadObjManagerRecord(again, first.data(), first.size()));
    KV_FUZZ_CHECK(StoreObjManagerRecord(again) == first);
    return 0;
}
