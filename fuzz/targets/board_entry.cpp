// Fuzz target: a bulletin's entry file ("<folder>\Bulletin_<ID>"), then the same bytes as a
// bulletin's network record.

#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/boards/BulletinBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (DWORD flags : {CBulletinBase::SERIALIZE_FILE, DWORD{0}})
    {
        CBXMemoryFile file;
        if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return 0;
        try
        {
            CBXArchive ar(&file, CBXArchive::load);
            CBulletin bulletin;
            bulletin.Serialize(ar, flags);
        }
        catch (const CBXArchiveException&)
        {
        }
    }
    return 0;
}
