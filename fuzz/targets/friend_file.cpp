// Fuzz target: the friend file, read into the friend group of a player with global ID 100
// and user ID 55 (the seeds' owner).

#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CKVPlayer* player = []
    {
        auto* p = new CKVPlayer;
        p->SetIDGlobal(100);
        p->SetIDUser(55);
        return p;
    }();
    CKVFriendGroup& group = player->GetFriendGroup();
    group.SetBelongPlayer(player);
    CBXMemoryFile file;
    if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        group.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
    }
    group.Clear();
    if (CKVFriendMng::m_pKVFriendMng) CKVFriendMng::m_pKVFriendMng->Release();
    return 0;
}
