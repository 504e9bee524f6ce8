// The operator manager's item use: the client's use request and using an item, with the
// potion switch and resurrection items.

#include <cstring>

#include "base/log/ErrorReport.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kItemUseSource = "KVOperatorMng";
constexpr DWORD kItemUseWarning = 0x50010002u;
constexpr DWORD kReliveWarning = 0x50010000u;
constexpr WORD kPackResync = 13254;
constexpr WORD kPackUseNotice = 13372;
constexpr WORD kNoticePotionSwitch = 14;
constexpr WORD kNoticeNoRelive = 24;
constexpr WORD kItemUseMsgRelive = 1018;
constexpr int kReliveUIType = 6;
constexpr int kItemClassAttr = 24;
constexpr int kReliveShareAttr = 36;
constexpr int kReliveWaitingAttr = 204;
constexpr DWORD kZoneNoReliveInPlace = 0x2;
constexpr int kReliveAnywhereScene = 258;

bool IsOnlyRunning(const CKVPerson* person)
{
    return person && person->GetType() == KV_TYPE_PLAYER && static_cast<const CKVPlayer*>(person)->IsPlayerOnlyRun();
}

int UseNotice(const CKVPerson* person, WORD kind)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return 0;
    return ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<const CKVPlayer*>(person)->IDNet(),
                                              kPackUseNotice, kind, 0, 0xFFFF, nullptr, 0);
}
}  // namespace

int CKVOperatorMng::DoUseItem(CKVPerson* user, CKVPerson* target, int panel, int x, int y, int excelID)
{
    if (!user) return -1;
    if (!target) target = user;
    if (excelID == -1) return -1;
    if (IsOnlyRunning(user) || IsOnlyRunning(target)) return -2;
    CKVItem* item = GetItemByPanelPos(user, panel, x, y);
    if (!item) return -3;
    const auto* player = static_cast<const CKVPlayer*>(user);
    if (item->GetInt(3) != excelID)
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackResync, 0, 0, 0, nullptr, 0);
        OutputWarning(kItemUseWarning, kItemUseSource, __LINE__, "外挂使用者：角色GlobleID<%d>;道具数据表ID<%d>",
                      player->IDGlobal(), item->GetInt(3));
        return -3;
    }
    const int realID = item->GetInt(3);
    const int result = DoUseItem(user, target, item);
    if (result != 1)
        OutputWarning(kItemUseWarning, kItemUseSource, __LINE__,
                      "使用道具失败<2>：角色GlobleID<%d>;道具数据表ID<%d>,;错误号<%d>", player->IDGlobal(), realID,
                      result);
    return result;
}

int CKVOperatorMng::DoUseItem(CKVPerson* user, CKVPerson* target, CKVItem* item)
{
    if (!item) return -3;
    if (!user) return -3;
    if (!target) target = user;
    CKVItemMng* items = CKVItemMng::m_pKVItemMng;
    if (!items) return -6;
    int code = 1;
    if (!items->IsCanUseItem(user, target, item, code)) return code;
    if (!user->IsCanUseSkillItemLgc(static_cast<DWORD>(item->GetInt(3)), static_cast<DWORD>(target->GetInt(0))))
        return 1;

    const int itemClass = item->GetInt(kItemClassAttr);
    if (itemClass >= 1 && itemClass <= 9 && user->GetType() == KV_TYPE_PLAYER && user->GetEffectSwitchStatus(0))
    {
        UseNotice(user, kNoticePotionSwitch);
        return 1;
    }
    if (GetUIItemTypeByID(item->GetInt(3)) != kReliveUIType)
    {
        if (user->GetType() == KV_TYPE_PLAYER) static_cast<CKVPlayer*>(user)->SetPlayerNowGhostPot(item);
        user->OnUseItem(item);
        return items->UseItem(user, target, item) ? 1 : -6;
    }

    if ((user->GetSceneZone().dwZoneFlags & kZoneNoReliveInPlace) && GetPersonSceneID(user) != kReliveAnywhereScene)
    {
        OutputWarning(kReliveWarning, kItemUseSource, __LINE__, "使用复活道具失败：区域不能原地复活!");
        UseNotice(user, kNoticeNoRelive);
        return -80;
    }
    if (user->GetType() == KV_TYPE_PLAYER)
    {
        if (user->GetInt(kReliveWaitingAttr) != 0) return -5;
        user->SetInt(kReliveWaitingAttr, item->ID());
    }
    if (gpKVCmdCentral)
    {
        const float share = item->GetFloat(kReliveShareAttr);
        int words[3] = {user->GetActorCRID(), 0, 0};
        std::memcpy(&words[1], &share, sizeof(share));
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kItemUseMsgRelive, words, 3, nullptr, -1);
    }
    return 1;
}

void CKVOperatorMng::EndInquiryForAttack(CKVPerson* person)
{
    ::EndInquiryForAttack(person);
}
