#include "rules/front/hirelings/HirelingRequest.h"

#include <cstring>

#include "base/time/TimeMonitor.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/WordFilter.h"
#include "rules/front/hirelings/HirelingCompound.h"
#include "rules/front/hirelings/HirelingFuse.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/hirelings/KVPlayerHireling.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kHirelingCommandMsg = 1103;
constexpr int kRequestHeader = 10;

void ReplyHireling(const CKVPlayer* player, int sub, int success, int code)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), HIRELING_PACK_REPLY, static_cast<WORD>(sub),
                                       static_cast<WORD>(success), static_cast<WORD>(code), nullptr, 0);
}

void Reply(const CKVPlayer* player, int sub, int code)
{
    ReplyHireling(player, sub, code == 0 ? 1 : 0, code);
}

// The slot item with its record made when missing; null without an item.
CKVItem* RequestSlot(CKVPlayer* player)
{
    CKVItem* slot = GetHirelingSlotItem(player);
    if (slot) KV_InitHousecarlItemLevel(slot);
    return slot;
}

bool IsSummoned(CKVPlayer* player, CKVItem* item)
{
    return player->FindHirelingByItemKVID(static_cast<DWORD>(item->ID())) != -1;
}

int SummonFromSlot(CKVPlayer* player, CKVItem* slot)
{
    const int npcID = GetItemTableDataInt(slot->GetInt(3), 13, nullptr);
    return player->CallHireling(static_cast<DWORD>(npcID), slot, 1, -1.0f, -1.0f);
}

void StartSummonPause(CKVPlayer* player)
{
    player->GetSummonTime().SetBeginTime64(static_cast<int64_t>(plat::Time()));
}

int RequestSummon(CKVPlayer* player)
{
    if (gGMForbidGuard)
    {
        ShowRollMsg(player, u"当前服务器 禁止召唤侍卫", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
        return 2;
    }
    if (player->IsDead()) return 9;
    CKVItem* slot = RequestSlot(player);
    if (!slot) return 1;
    if (IsSummoned(player, slot)) return 3;
    const SKVItemHirelInfo r = *slot->GetItemHirelInfo();
    int code = 0;
    if (r.dead)
        code = 4;
    else if (r.state == 1)
        code = 3;
    else if (r.summonReady == 0)
        code = 118;
    else if (!KV_Attrib_Housecarl_CallHireLimit(player, slot))
        code = 120;
    if (code == 0)
    {
        if (r.state == 2) KV_Attrib_Housecarl_ClearMixPlayer(player, slot);
        if (slot->IsActiveTalismanItem()) slot->SetTalismanItemActive(0);
        const int crid = SummonFromSlot(player, slot);
        player->SetMixWithPlayer(0);
        if (crid == -1) code = 2;
    }
    CKVSubEffectNewMng::SendPropChangeMsg(168, player->GetActorCRID());
    if (code == 0) HoursecarlEffectToPlayer(player, slot, 1);
    return code;
}

int RequestFuse(CKVPlayer* player)
{
    CKVItem* slot = RequestSlot(player);
    if (!slot) return 1;
    const SKVItemHirelInfo r = *slot->GetItemHirelInfo();
    int code = 0;
    if (player->GetMixPlayerLimit() == 0)
        code = 117;
    else if (r.dead)
        code = 4;
    else if (!KV_Attrib_Housecarl_MixPlayer(player, slot))
        code = 116;
    else if (r.state == 2)
        code = 7;
    if (code == 0)
    {
        StartHirelingFusion(player, slot);
        HoursecarlEffectToPlayer(player, slot, 1);
    }
    CKVSubEffectNewMng::SendPropChangeMsg(168, player->GetActorCRID());
    return code;
}

int RequestRevive(CKVPlayer* player)
{
    if (player->IsDead()) return 9;
    CKVItem* slot = GetHirelingSlotItem(player);
    if (!slot) return 1;
    CKVItem* medicine = CKVOperatorMng::GetItemByPanelPos(player, HIRELING_PANEL, 1, 0);
    if (!medicine) return 5;
    KV_InitHousecarlItemLevel(slot);
    if (IsSummoned(player, slot)) return 3;
    const SKVItemHirelInfo r = *slot->GetItemHirelInfo();
    if (!(r.hp < 0.1f || r.dead)) return 8;
    ReviveHirelingRecord(slot);
    if (medicine->GetContain() > 1)
    {
        medicine->SetContain(medicine->GetContain() - 1);
        SendHirelingItemUpdate(player->IDNet(), medicine, 2, HIRELING_PANEL);
    }
    else
    {
        DeleteHirelingPanelItem(player, medicine);
    }
    int code = 0;
    if (r.state == 1 && SummonFromSlot(player, slot) == -1) code = 2;
    if (code == 0) HoursecarlEffectToPlayer(player, slot, 1);
    return code;
}

void RequestUseItem(CKVPlayer* player, const uint8_t* data, int)
{
    CKVItem* slot = RequestSlot(player);
    if (!slot) return;
    int32_t itemID = 0;
    std::memcpy(&itemID, data, sizeof(itemID));
    if (!CKVOperatorMng::GetItemByID(itemID)) return;
    const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(slot->ID()));
    if (crid == -1) return;
    UseKVItem(player->ID(), crid, itemID, 0, 0);
}

void RequestRename(CKVPlayer* player, const uint8_t* data, int length)
{
    CKVItem* slot = RequestSlot(player);
    if (!slot) return;
    SKVItemHirelInfo r = *slot->GetItemHirelInfo();
    if (r.state == 2 || r.dead)
    {
        ReplyHireling(player, 10, 2, 0xFFFF);
        return;
    }
    char16_t name[20] = {};
    std::memcpy(name, data, static_cast<size_t>(length));
    name[19] = 0;
    if (gpWordFilter && gpWordFilter->CheckText(name, nullptr, nullptr) != 0)
    {
        ReplyHireling(player, 10, 0, 0xFFFF);
        return;
    }
    std::memcpy(r.name, name, sizeof(r.name));
    slot->SetItemHirelInfo(&r);
    const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(slot->ID()));
    if (crid != -1)
        if (CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(crid))
            CKVSubEffectNewMng::SendPropChangeMsg(167, hireling->GetActorCRID());
    ReplyHireling(player, 10, 1, 0xFFFF);
}

void RequestCommand(CKVPlayer* player, const uint8_t* data, int length)
{
    if (length != 4 || !gpKVCmdCentral) return;
    CKVItem* slot = RequestSlot(player);
    if (!slot) return;
    const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(slot->ID()));
    if (crid == -1) return;
    int32_t command = 0;
    std::memcpy(&command, data, sizeof(command));
    // {1, command, 1, the address of a one-element list of CRIDs (two words, low half first)}.
    int32_t list[1] = {crid};
    int words[5] = {1, command, 1, 0, 0};
    SetHostParamAddress(words + 3, list);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kHirelingCommandMsg, words, 5, nullptr, player->IDNet());
}

void RequestWithdraw(CKVPlayer* player)
{
    CKVItem* slot = RequestSlot(player);
    if (!slot) return;
    const int slotState = slot->GetItemHirelInfo()->state;
    CKVItem* mouse = CKVOperatorMng::GetItemByPanelPos(player, 0, 0, 0);
    const SKVItemHirelInfo* held = mouse ? mouse->GetItemHirelInfo() : nullptr;
    if (slotState == 1)
    {
        WithdrawHireling(player);
        StartSummonPause(player);
    }
    else if (held)
    {
        if (held->state == 1)
        {
            const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(mouse->ID()));
            if (crid != -1) player->KillHireling(static_cast<DWORD>(crid));
            SKVItemHirelInfo back = *held;
            back.state = 0;
            mouse->SetItemHirelInfo(&back);
            StartSummonPause(player);
            ReplyHireling(player, 12, 1, 0xFFFF);
        }
        else if (held->state == 2)
        {
            KV_Attrib_Housecarl_ClearMixPlayer(player, mouse);
        }
        else if (held->state == 0 && slotState != 0)
        {
            KV_Attrib_Housecarl_ClearMixPlayer(player, slot);
        }
    }
    else if (slotState == 2)
    {
        KV_Attrib_Housecarl_ClearMixPlayer(player, slot);
    }
    HoursecarlEffectToPlayer(player, slot, 0);
}
}  // namespace

int ExplainHousecarlMsg(const void* pack, int length, CKVPlayer* player)
{
    if (!pack || length < kRequestHeader) return -1;
    const auto* bytes = static_cast<const uint8_t*>(pack);
    const auto word = [bytes](int at) { return static_cast<int>(bytes[at] | bytes[at + 1] << 8); };
    const int total = word(0);
    const int sub = word(4);
    RecordTimeMonitor_Number(sub);
    if (!player || sub > 12 || (sub >= 4 && sub <= 7)) return -1;
    if (total < kRequestHeader || total > length) return -1;
    const uint8_t* data = bytes + kRequestHeader;
    const int size = total - kRequestHeader;

    int code = 0;
    switch (sub)
    {
        case 0:
            code = RequestSummon(player);
            Reply(player, sub, code);
            return code;
        case 1:
            if (gGMForbidGuard)
            {
                ShowRollMsg(player, u"当前服务器 禁止召唤合体", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
                ReplyHireling(player, 1, 0, 0);
                return 0;
            }
            code = RequestFuse(player);
            Reply(player, sub, code);
            return code;
        case 2:
            code = RequestRevive(player);
            Reply(player, sub, code);
            return code;
        case 3:
            if (player->IsDead())
            {
                Reply(player, sub, 9);
                return 9;
            }
            if (size != 4) return -1;
            RequestUseItem(player, data, size);
            return 0;
        case 8:
            if (CKVItem* slot = RequestSlot(player)) KV_Attrib_Housecarl_UpdateInfo(slot, player);
            return 0;
        case 9:
        {
            if (size != 16) return -1;
            int32_t values[4];
            std::memcpy(values, data, sizeof(values));
            code = KV_Housecarl_Optimize(player, values);
            ReplyHireling(player, 9, code == 100 || code == 131 || code == 145 ? 1 : 0, code);
            return code;
        }
        case 10:
            if (size > 40) return -1;
            RequestRename(player, data, size);
            return 0;
        case 11:
            if (size != 4) return -1;
            RequestCommand(player, data, size);
            return 0;
        default:
            RequestWithdraw(player);
            return 0;
    }
}
