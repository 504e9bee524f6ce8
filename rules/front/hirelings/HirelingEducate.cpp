#include "rules/front/hirelings/HirelingEducate.h"

#include <cstring>

#include "base/math/TruncToInt.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kEducatePack = 13791;
constexpr int kEducatePointsMission = 13100;
constexpr int kHirelingExpTable = 8;

void SendEducateNotice(const CKVPlayer* player, WORD kind, WORD p2, WORD p3, const void* body = nullptr,
                       WORD length = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kEducatePack, kind, p2, p3, body, length);
}

int OpenNormalSlots(const CKVPlayer* player)
{
    const int points = GetPersonMissionValue(player, kEducatePointsMission, 0);
    const int thresholds[5] = {sFormulaParamenter_HCEducate_Rein5, sFormulaParamenter_HCEducate_Rein4,
                               sFormulaParamenter_HCEducate_Rein3, sFormulaParamenter_HCEducate_Rein2,
                               sFormulaParamenter_HCEducate_Rein1};
    for (int i = 0; i < 5; ++i)
        if (points >= thresholds[i]) return 5 - i;
    return 0;
}

int TenancyState(const CKVPlayer* player, int excelID)
{
    const CKVPlayer::SFunctionalItem* item = player->GetFunctionalItem(excelID);
    return item ? item->nState : 0;
}

int EducatePoint(double value)
{
    const int point = TruncToInt32(value);
    return point < 0 ? 0 : point;
}
}  // namespace

int KV_HCEducate_Ready(CKVPlayer* player)
{
    if (!player) return 1;
    player->SetHCEducateState(1);
    SendEducateNotice(player, 3, 0, 0);
    return 1;
}

void KV_HCEducate_End(CKVPlayer* player)
{
    if (!player) return;
    player->SetHCEducateState(0);
    SendEducateNotice(player, 5, 0, 0);
}

void KV_HCEducate_Running(CKVPlayer* player, int64_t gain)
{
    if (!player || player->GetHCEducateState() != 1) return;
    const bool hasFirst = player->IfHaveFunctionalItem(HIRELING_TENANCY_ITEM1);
    const bool hasSecond = player->IfHaveFunctionalItem(HIRELING_TENANCY_ITEM2);
    const int64_t share =
        TruncToInt64(static_cast<double>(gain) * static_cast<double>(sFormulaParamenter_HCEducate_GetExpPara1));
    for (int slot = 0; slot <= 6; ++slot)
    {
        if ((slot == 5 && !hasFirst) || (slot == 6 && !hasSecond)) continue;
        CKVItem* item = CKVOperatorMng::GetItemByPanelPos(player, HIRELING_EDUCATE_PANEL, slot, 0);
        if (!item) continue;
        const SKVItemHirelInfo* held = item->GetItemHirelInfo();
        SKVItemHirelInfo record = held ? *held : SKVItemHirelInfo();
        const int before = record.level;
        record.exp += share;
        const int level = KVD_GetPersonLevelEx(record.exp, kHirelingExpTable);
        const int cap = static_cast<int>(record.phase) * 10;
        if (held && level >= cap)
        {
            record.exp = KVD_GetExpByLevelEx(cap, kHirelingExpTable);
            record.level = cap;
        }
        else
        {
            record.level = level;
        }
        item->SetItemHirelInfo(&record);
        if (record.level != before)
        {
            CalcAttributeByEducate(player, item);
            SendEducateNotice(player, 7, static_cast<WORD>(slot), 0);
        }
        SendHirelingItemUpdate(player->IDNet(), item, HIRELING_EDUCATE_PANEL);
    }
}

void CalcAttributeByEducate(CKVPlayer*, CKVItem* item)
{
    if (!item) return;
    const SHirelingWeights w = ReadHirelingWeights(item->GetInt(3));
    SKVItemHirelInfo r = item->GetItemHirelInfo() ? *item->GetItemHirelInfo() : SKVItemHirelInfo();
    const double level = r.level;
    const double growth = GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr) ? r.growth : 0.0;
    const double normal = gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1;
    const auto point = [&](float base, int weight)
    { return static_cast<float>(EducatePoint(base + EducatePoint(weight * level * growth / w.sum * normal))); };
    r.strength = point(r.baseStrength, w.strength);
    r.wisdom = point(r.baseWisdom, w.wisdom);
    r.constitution = point(r.baseConstitution, w.constitution);
    r.agility = point(r.baseAgility, w.agility);
    item->SetItemHirelInfo(&r);
}

void KV_HCEducate_UpdateNormalPanelState(CKVPlayer* player)
{
    if (!player) return;
    const int slots = OpenNormalSlots(player);
    if (slots == player->GetReinValue()) return;
    player->SetReinValue(slots);
    const int32_t body = slots;
    SendEducateNotice(player, 2, 0, 0, &body, sizeof(body));
}

void KV_HCEducate_UpdateTenancyPanelState(CKVPlayer* player)
{
    if (!player) return;
    for (int id : {HIRELING_TENANCY_ITEM1, HIRELING_TENANCY_ITEM2})
    {
        const int32_t body[2] = {id, TenancyState(player, id)};
        SendEducateNotice(player, 1, 0, 0, body, sizeof(body));
    }
}

void KV_HCEducate_UpdatePanelInfo(CKVPlayer* player)
{
    if (!player) return;
    const int slots = OpenNormalSlots(player);
    player->SetReinValue(slots);
    uint8_t body[40];
    const int32_t head[3] = {slots, TenancyState(player, HIRELING_TENANCY_ITEM1),
                             TenancyState(player, HIRELING_TENANCY_ITEM2)};
    std::memcpy(body, head, sizeof(head));
    const float percent = sFormulaParamenter_HCEducate_GetExpPara1 * 100.0f;
    for (int i = 0; i < 7; ++i) std::memcpy(body + sizeof(head) + i * sizeof(float), &percent, sizeof(float));
    SendEducateNotice(player, 6, 0, 0, body, sizeof(body));
}

void CKVPlayer::OnLogicFrameOfTenancyPanel()
{
    for (int id : {HIRELING_TENANCY_ITEM1, HIRELING_TENANCY_ITEM2})
    {
        SFunctionalItem* item = GetFunctionalItem(id);
        if (!item || item->nState == 2) continue;
        if (static_cast<int64_t>(plat::Time()) <= item->tEnd) continue;
        item->nState = 2;
        item->tStart = 0;
        item->tEnd = 0;
        RemoveFunctionalItem(id);
        const int32_t body[2] = {id, 2};
        SendEducateNotice(this, 1, 0, 0xFFFF, body, sizeof(body));
    }
}
