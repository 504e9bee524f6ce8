#include "rules/services/MarriageMng.h"

#include <string_view>

#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"

namespace
{
constexpr unsigned kMaxPlayerCRID = 0xFFEFFu;
constexpr unsigned short kProposeDialog = 5;
}  // namespace

CMarriageMng& CMarriageMng::Get()
{
    static CMarriageMng manager;
    return manager;
}

void CMarriageMng::OpenProposeDlg(CKVPlayer* player)
{
    if (!player) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), PROPOSE_PACK, kProposeDialog, 0xFFFF, 0xFFFF,
                                       nullptr, 0);
}

CKVPlayer* CMarriageMng::FindPlayerByName(const char16_t* name) const
{
    if (!name || !gpKVObjList) return nullptr;
    const std::u16string_view wanted(name);
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        const int crid = gPlayerList.GetNext(pos);
        if (crid < 0 || static_cast<unsigned>(crid) > kMaxPlayerCRID ||
            static_cast<unsigned>(crid) >= gpKVObjList->GetMaxMaxKvObjs())
            continue;
        CKVObject* object = gpKVObjList->GetByIndex(crid);
        if (!object || object->ID() != crid || object->GetType() != KV_TYPE_PLAYER) continue;
        const CKVStringW& own = object->GetStrName();
        if (std::u16string_view(own.c_str(), static_cast<size_t>(own.GetLength())) == wanted)
            return static_cast<CKVPlayer*>(object);
    }
    return nullptr;
}

void OpenProposeDlg(CKVPlayer* player)
{
    CMarriageMng::Get().OpenProposeDlg(player);
}
