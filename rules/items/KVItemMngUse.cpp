// Using an item: the checks before it and the use itself, with the special items' own rules.
#include <cstdint>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kItemUseSource = "KVItemMng";
constexpr int kItemUsedLogLine = 135;
constexpr int kItemUsedUpLogLine = 214;
constexpr int kItemUseLostLine = 295;
constexpr int kItemUsedOperaLog = 10005;
constexpr int kItemUsedUpOperaLog = 10026;

bool IsHirelingOnlyItem(int id)
{
    return (id >= 480028 && id < 480046) || (id >= 480103 && id < 480111) || (id >= 410089 && id < 410095) ||
           id == 410103 || id == 410104;
}

// The PK value an item takes off: -1 for an item that is no PK item.
float PKReduction(int id, int pk)
{
    switch (id)
    {
        case 444002:
            return static_cast<float>(pk) * 0.5f;
        case 444003:
            return static_cast<float>(pk);
        case 444008:
            return 1.0f;
        case 444009:
            return 2.0f;
        default:
            return -1.0f;
    }
}
}  // namespace

int CKVItemMng::IsCanUseItem(CKVPerson* user, CKVPerson* target, CKVItem* item, int& error)
{
    error = 1;
    if (!user || !target || !item)
    {
        error = -2001;
        return 0;
    }
    if (user->GetType() != KV_TYPE_PLAYER) return 0;
    const int id = item->GetInt(3);
    if (item->GetInt(24) == 3 && KVF_Attrib_Calc_HungerType(user->GetFloat(51)) == HUNGER_TYPE_3)
    {
        error = -2002;
        return 0;
    }
    const int level = user->GetInt(3) - user->GetEffectNeedReduce(10);
    if (!EX_IsCanUseItem(id, user->IsHaveKill(), level, user->GetInt(173), user->GetInt(137), error, user)) return 0;
    if (!user->IsCoolDown(item))
    {
        error = -2003;
        return 0;
    }
    const int storeBox = GetStoreBoxType(id);
    if (storeBox == 1 || storeBox == 2) return 1;
    if (item->GetInt(73) > 0 && item->GetInt(25) <= 0)
    {
        error = -2004;
        return 0;
    }
    if (!IsHirelingOnlyItem(id)) return 1;
    if (target->IsHireling()) return 1;
    if (target->GetType() == KV_TYPE_PLAYER)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(target)->IDNet(), HIRELING_ONLY_PACK,
                                           2, 3, 0, nullptr, 0);
    return 0;
}

int CKVItemMng::UseItem(CKVPerson* user, CKVPerson* target, CKVItem* item)
{
    if (!user || user->GetType() != KV_TYPE_PLAYER || !target || !item) return 0;
    CKVPlayer* player = static_cast<CKVPlayer*>(user);
    const int id = item->GetInt(3);
    {
        CPersonStack guard(player);
        user->OnBeforeUseItem(static_cast<DWORD>(id));
    }
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(kItemUsedOperaLog), user, item, kItemUseSource,
                                   kItemUsedLogLine, 0);
    if (id == 410211)
    {
        user->SetInt(215, 1);
        CKVSubEffectNewMng::SendPropChangeMsg(173, user->GetActorCRID());
    }
    if (id >= 410252 && id <= 410331 && AddAttribPoint(player, static_cast<DWORD>(id)) == -1) return 0;

    // The item's effects go on the target before the special items below may refuse.
    SKVPersonSubEffect record;
    record.nSource = 1;
    record.nCasterID = item->ID();
    record.byApplied = 0;
    const float duration = item->GetFloat(36);
    record.nMode = duration >= 0.001f ? 2 : 0;
    record.fRemainTime = duration >= 0.001f ? duration : -1.0f;
    record.fDuration = record.fRemainTime;
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        const SKVSubEffect* effect = item->GetItemEffect(slot);
        if (!item->IsHaveSubEffectFlags(slot) || !effect) continue;
        record.sEffect = *effect;
        record.sEffect.nCompare[0] = 0;
        record.sEffect.nCompare[1] = 0;
        record.cSlot = static_cast<int8_t>(slot);
        target->AddPersonSubEffect(&record);
    }
    target->DoPersonSubEffect(0.0f, -1.0f, -1.0f, item->GetHeroStar());

    if (item->GetInt(106) == 0)
    {
        CKVOperatorMng::SendUpdateItemContainMsg(user, item, 0, -1);
        return 1;
    }
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(kItemUsedUpOperaLog), user, item, 1, 0,
                                   kItemUseSource, kItemUsedUpLogLine, 0);
    if (id == 443438) RepairEquip(player, item->GetInt(108));
    if ((id == 443508 || id == 443509) && !ForbReduceWear(player, item)) return 0;
    const int pk = GetPlayerPKValue(player);
    const float reduction = PKReduction(id, pk);
    if (reduction >= 0.0f)
    {
        if (pk <= 0) return 0;
        AddPlayerPKValue(player, -reduction);
        CKVSubEffectNewMng::SendPropChangeMsg(103, user->GetActorCRID());
    }
    if (item->GetInt(97) > 1)
    {
        item->SetInt(97, item->GetInt(97) - 1);
        CKVOperatorMng::SendUpdateItemContainMsg(user, item, 0, -1);
        return 1;
    }
    const int panel = item->GetInt(108);
    WriteUsedItemLostLog(item, panel, kItemUseLostLine);
    DelItem(user, item, panel, 0xFFFF);
    return 1;
}
