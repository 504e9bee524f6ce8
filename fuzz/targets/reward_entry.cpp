// Fuzz target: a reward's entry file (the entry part and the reward part of any version),
// then the same bytes as a reward's network record.

#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/boards/Reward.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (DWORD flags : {CBulletinBase::SERIALIZE_FILE, DWORD{0}})
    {
        CBXMemoryFile file;
        if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return 0;
        try
        {
            CBXArchive ar(&file, CBXArchive::load);
            CReward reward;
            reward.Serialize(ar, flags);
        }
        catch (const CBXArchiveException&)
        {
        }
    }
    return 0;
}
