// A player's summoned hirelings: adding, summoning, removing, killing, withdrawing, the frame
// checks and the set-up when the player enters the game.

#include <vector>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingFuse.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/hirelings/KVPlayerHireling.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kHirelingListPack = 13764;
constexpr WORD kHirelingCellPack = 13707;
constexpr const char* kHirelingPrototype = "QuvOnline/场景/游戏世界/特殊NPC/雇佣兵/雇佣兵";

void SendHirelingPack(const CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* body = nullptr,
                      WORD length = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, body, length);
}

void HirelingPropChange(int notice, int crid)
{
    if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(crid))
        CKVSubEffectNewMng::SendPropChangeMsg(notice, person->GetActorCRID());
}
}  // namespace

CKVItem* GetHirelingSlotItem(CKVPlayer* player)
{
    return CKVOperatorMng::GetItemByPanelPos(player, HIRELING_PANEL, 0, 0);
}

int CKVPlayer::AddHireling(DWORD crid, DWORD itemKVID, DWORD value1, DWORD value2, int value3)
{
    if (m_HirelingList.empty()) SendHirelingPack(this, kHirelingListPack, 1, 0xFFFF, 0xFFFF);
    for (const SHirelingInfo& info : m_HirelingList)
        if (info.dwCRID == crid) return 1;
    SHirelingInfo info;
    info.dwCRID = crid;
    info.dwItemKVID = itemKVID;
    info.dwValue1 = value1;
    info.dwValue2 = value2;
    info.nValue3 = value3;
    m_HirelingList.push_back(info);
    return 1;
}

int CKVPlayer::FindHirelingByItemKVID(DWORD itemKVID) const
{
    for (const SHirelingInfo& info : m_HirelingList)
        if (info.dwItemKVID == itemKVID) return static_cast<int>(info.dwCRID);
    return -1;
}

int CKVPlayer::CallHireling(DWORD npcID, CKVItem* item, int, float x, float z)
{
    if (!item) return -1;
    for (const SHirelingInfo& info : m_HirelingList)
        if (info.dwItemKVID == static_cast<DWORD>(item->ID())) return -1;
    if (GetInt(210) == 2) return -1;
    if (x < 0.0f || z < 0.0f) CKVOperatorMng::GetPersonPos(this, x, z);
    const StructCreatePara para{3, static_cast<int>(npcID)};
    CKVObject* made = SetObjectInRoomEx(static_cast<DWORD>(CKVOperatorMng::GetPersonSceneID(this)), kHirelingPrototype,
                                        x, z, 0.0f, 0.0f, -1, &para);
    CKVPerson* person = made && (made->GetType() == KV_TYPE_PERSON || made->GetType() == KV_TYPE_PLAYER)
                            ? static_cast<CKVPerson*>(made)
                            : nullptr;
    if (!person) return -1;
    person->SetInt(44, 1);
    person->SetInt(129, IDGlobal());
    person->SetInt(128, ID());
    CKVSubEffectNewMng::SendPropChangeMsg(164, person->GetActorCRID());
    person->SetInt(136, GetInt(136));
    CKVSubEffectNewMng::SendPropChangeMsg(137, person->GetActorCRID());
    person->SetPersonType(8);

    CKVItem* slot = GetHirelingSlotItem(this);
    const SKVItemHirelInfo* held = slot ? slot->GetItemHirelInfo() : nullptr;
    SKVItemHirelInfo record = held ? *held : SKVItemHirelInfo();
    if (!held)
    {
        record.hp = person->GetFloat(4);
        record.mp = person->GetFloat(6);
    }
    person->SetExpEx(record.exp);
    person->SetInt(3, record.level);
    record.state = 1;
    record.dead = 0;
    if (slot) slot->SetItemHirelInfo(&record);

    person->SetBirthItemKVID(static_cast<DWORD>(item->ID()));
    AddHireling(static_cast<DWORD>(person->ID()), static_cast<DWORD>(item->ID()), 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    ApplyHirelingAttributes(person, record.level, &record);

    if (slot && slot->GetItemHirelInfo())
    {
        SKVItemHirelInfo pause = *slot->GetItemHirelInfo();
        pause.summonReady = 0;
        slot->SetItemHirelInfo(&pause);
    }
    if (slot)
    {
        const int crid = FindHirelingByItemKVID(static_cast<DWORD>(slot->ID()));
        if (crid != -1) HirelingPropChange(167, crid);
        KV_Attrib_Housecarl_HCSymbol(this, person, slot);
    }
    return person->ID();
}

int CKVPlayer::RemoveHireling(DWORD crid, int dead)
{
    DWORD itemKVID = 0;
    for (auto it = m_HirelingList.begin(); it != m_HirelingList.end(); ++it)
    {
        if (it->dwCRID != crid) continue;
        itemKVID = it->dwItemKVID;
        m_HirelingList.erase(it);
        if (m_HirelingList.empty()) SendHirelingPack(this, kHirelingListPack, 0, 0xFFFF, 0xFFFF);
        break;
    }
    CKVItem* item = CKVOperatorMng::GetItemByID(static_cast<int>(itemKVID));
    if (!item) return 0;

    if (item->GetInt(99))
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (mng && mng->ModifyTalismanEffect(this, item, -1) == 0 && m_pExtension)
            m_pExtension->nActiveTalismanCount -= item->GetTalismanItemSpace();
    }
    item->SetTalismanItemActive(0);
    HoursecarlEffectToPlayer(this, item, 0);

    SKVItemHirelInfo record = item->GetItemHirelInfo() ? *item->GetItemHirelInfo() : SKVItemHirelInfo();
    CKVPerson* person = CKVOperatorMng::GetPersonByCRID(static_cast<int>(crid));
    if (person)
    {
        record.level = person->GetInt(3);
        record.exp = person->GetExp();
    }
    if (dead)
    {
        record.hp = 0.0f;
        record.mp = 0.0f;
        record.dead = 1;
        SendHirelingPack(this, HIRELING_PACK_REPLY, 12, 2, 0xFFFF);
    }
    else
    {
        record.dead = 0;
        if (person)
        {
            record.hp = person->GetFloat(4);
            record.mp = person->GetFloat(6);
        }
        SendHirelingPack(this, HIRELING_PACK_REPLY, 12, 1, 0xFFFF);
    }
    if (item->GetItemHirelInfo()) item->SetItemHirelInfo(&record);
    const int32_t body[3] = {item->ID(), item->GetInt(39), item->GetInt(40)};
    SendHirelingPack(this, kHirelingCellPack, static_cast<WORD>(item->GetInt(108)), 0, 0, body, sizeof(body));
    return 1;
}

int CKVPlayer::KillHirelingByExcelID(DWORD excelID)
{
    for (const SHirelingInfo& info : m_HirelingList)
    {
        CKVPerson* person = CKVOperatorMng::GetPersonByCRID(static_cast<int>(info.dwCRID));
        if (!person || static_cast<DWORD>(person->GetInt(0)) != excelID) continue;
        PersonKill(person, 0, nullptr);
        break;
    }
    return 1;
}

void CKVPlayer::HirelingOnLogicFrame()
{
    CKVItem* slot = GetHirelingSlotItem(this);
    std::vector<DWORD> strays;
    for (const SHirelingInfo& info : m_HirelingList)
        if (CKVOperatorMng::GetPersonByCRID(static_cast<int>(info.dwCRID)) &&
            (!slot || info.dwItemKVID != static_cast<DWORD>(slot->ID())))
            strays.push_back(info.dwCRID);
    for (DWORD crid : strays) KillHireling(crid);

    if (!slot || !slot->GetItemHirelInfo()) return;
    const int state = slot->GetItemHirelInfo()->state;
    if (state == 2)
    {
        CheckHirelingFusionEnd(this, slot);
        return;
    }
    if (state != 0) return;
    CheckHirelingFusionSpacing(this, slot);
    const SKVItemHirelInfo* record = slot->GetItemHirelInfo();
    const int64_t pause = sFormulaParamenter_HC_UseHireSpace / 1000;
    if (record && record->summonReady == 0 &&
        static_cast<int64_t>(plat::Time()) - m_SummonTime.GetBeginTime64() >= pause)
    {
        SKVItemHirelInfo ready = *record;
        ready.summonReady = 1;
        slot->SetItemHirelInfo(&ready);
        m_SummonTime.SetBeginTime64(0);
    }
}

void WithdrawHireling(CKVPlayer* player)
{
    if (!player) return;
    CKVItem* slot = GetHirelingSlotItem(player);
    if (!slot) return;
    const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(slot->ID()));
    if (crid == -1) return;
    player->KillHireling(static_cast<DWORD>(crid));
    HoursecarlEffectToPlayer(player, slot, 0);
    KV_InitHousecarlItemLevel(slot);
    SKVItemHirelInfo record = *slot->GetItemHirelInfo();
    record.state = 0;
    slot->SetItemHirelInfo(&record);
}

int KV_Attrib_Housecarl_CallHireLimit(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item || !item->GetItemHirelInfo()) return 0;
    const int level = player->GetInt(3);
    return level >= 100 || static_cast<int64_t>(level / 10 + 1) >= item->GetItemHirelInfo()->phase ? 1 : 0;
}

void RefreshHousecarlOfPlayer(CKVPlayer* player)
{
    if (!player) return;
    CKVItem* slot = GetHirelingSlotItem(player);
    if (slot)
    {
        KV_InitHousecarlItemLevel(slot);
        KV_Attrib_Housecarl_UpdateInfo(slot, player);
        const SKVItemHirelInfo record = *slot->GetItemHirelInfo();
        player->SetKVMixPlayerEffectID(static_cast<int>(record.phase), record.star);
        if (record.state != 2)
        {
            SendHirelingFusionSpacing(player);
        }
        else
        {
            player->SetMixWithPlayer(1);
            HoursecarlEffectToPlayer(player, slot, 1);
            FuseHireling(slot, player, 1);
        }
    }
    CKVSubEffectNewMng::SendPropChangeMsg(168, player->GetActorCRID());
}
