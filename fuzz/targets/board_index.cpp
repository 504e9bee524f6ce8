// Fuzz target: a board's index file ("<folder>\Index.use"), read into a bulletin board and a
// reward board the way their Load reads it.

#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/boards/BulletinBase.h"
#include "rules/boards/CallboardBase.h"
#include "rules/boards/RewardBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCallboardBase<CBulletin> board;
    CRewardBoard rewards;
    for (int pass = 0; pass < 2; ++pass)
    {
        CBXMemoryFile file;
        if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return 0;
        try
        {
            CBXArchive ar(&file, CBXArchive::load);
            if (pass == 0)
                board.Serialize(ar);
            else
                rewards.Serialize(ar);
        }
        catch (const CBXArchiveException&)
        {
        }
    }
    board.GetBulletinIndex(0);
    return 0;
}
