#include "rules/front/hirelings/HirelingFuse.h"

#include <algorithm>

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kFusionSpacingPack = 13391;

int64_t FusionNow()
{
    return static_cast<int64_t>(plat::Time());
}

int64_t FusionSpacingSeconds()
{
    return TruncToInt64(static_cast<double>(sFormulaParamenter_HC_MixPlayerSpace) * 0.001);
}

// The spacing timer's current time now; its elapsed seconds.
int64_t TouchSpacing(CKVPlayer* player)
{
    CKVItemTime& spacing = player->GetMixPlayerSpaceTime();
    spacing.SetEndTime64(FusionNow());
    return spacing.GetSpaceTime64();
}

void SendSpacingLeft(CKVPlayer* player, int64_t elapsed)
{
    const int64_t left = FusionSpacingSeconds() - elapsed;
    if (left > 0)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kFusionSpacingPack, 80,
                                           static_cast<WORD>(left), 0xFFFF, nullptr, 0);
}

SKVItemHirelInfo FusionRecord(CKVItem* item)
{
    KV_InitHousecarlItemLevel(item);
    return *item->GetItemHirelInfo();
}
}  // namespace

double HirelingFusionDuration(int phase)
{
    const double d = phase < 9 ? 300000.0 : (phase <= 11 ? 1200000.0 : 1800000.0);
    return std::max(static_cast<double>(sFormulaParamenter_HC_MixPlayerLowTime),
                    std::min(static_cast<double>(sFormulaParamenter_HC_MixPlayerHighTime), d));
}

int KV_Attrib_Housecarl_MixPlayer(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item || !item->GetItemHirelInfo()) return 0;
    const int64_t phase = item->GetItemHirelInfo()->phase;
    const int level = player->GetInt(3);
    return phase >= 5 && (level >= 100 || level / 10 + 1 >= phase) ? 1 : 0;
}

void StartHirelingFusion(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item) return;
    const int64_t now = FusionNow();
    player->GetMixPlayerTime().SetBeginTime64(now);
    CKVItemTime& spacing = player->GetMixPlayerSpaceTime();
    spacing.SetBeginTime64(now);
    SendSpacingLeft(player, TouchSpacing(player));
    FuseHireling(item, player, 1);
    player->SetMixWithPlayer(1);
    const SKVItemHirelInfo record = FusionRecord(item);
    player->SetKVMixPlayerEffectID(static_cast<int>(record.phase), record.star);
}

void FuseHireling(CKVItem* item, CKVPlayer* player, int on)
{
    if (!item || !player) return;
    const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(item->ID()));
    SKVItemHirelInfo record = FusionRecord(item);
    record.state = on ? 2 : 0;
    item->SetItemHirelInfo(&record);

    const float p = sFormulaParamenter_HC_MixPlayerProbability;
    const struct
    {
        int attribute;
        float points;
    } shares[] = {{60, record.strength}, {61, record.wisdom}, {62, record.agility}, {63, record.constitution}};
    for (const auto& share : shares)
        ChangeHousecarlAttrib(player, share.attribute, TruncToInt32(static_cast<double>(p) * share.points), on);
    player->CalculateAttr();
    for (int notice : {120, 122, 124, 126}) CKVSubEffectNewMng::SendPropChangeMsg(notice, player->GetActorCRID());

    SKVItemHirelInfo ready = *item->GetItemHirelInfo();
    ready.fuseReady = 0;
    item->SetItemHirelInfo(&ready);
    if (!on)
    {
        KV_Housecarl_MixPlayerEx(player, item, 0);
        player->SetMixPlayerLimit(0);
    }
    else
    {
        KV_Housecarl_MixPlayerEx(player, item, 1);
        CKVItemTime& duration = player->GetMixPlayerTime();
        duration.SetEndTime64(FusionNow());
        const int64_t elapsed = duration.GetSpaceTime64();
        const int64_t left =
            TruncToInt64(HirelingFusionDuration(static_cast<int>(record.phase)) * 0.001 - static_cast<double>(elapsed));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), HIRELING_PACK_REPLY, 14,
                                           static_cast<WORD>(left), 0xFFFF, nullptr, 0);
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->RefreshAllEquipEffect(player);
    if (crid != -1) player->KillHireling(static_cast<DWORD>(crid));
}

int KV_Attrib_Housecarl_ClearMixPlayer(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item) return 0;
    player->SetMixWithPlayer(0);
    player->SetMixPlayerLimit(0);
    CKVSubEffectNewMng::SendPropChangeMsg(168, player->GetActorCRID());
    FuseHireling(item, player, 0);
    SKVItemHirelInfo record = FusionRecord(item);
    record.state = 0;
    record.fuseReady = 0;
    item->SetItemHirelInfo(&record);
    player->GetMixPlayerTime().SetEndTime64(FusionNow());
    SendSpacingLeft(player, TouchSpacing(player));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), HIRELING_PACK_REPLY, 13, 1, 0xFFFF, nullptr, 0);
    return 1;
}

int KV_Housecarl_MixPlayerEx(CKVPlayer* player, CKVItem* item, int on)
{
    if (!player || !item) return 0;
    const int star = item->GetItemHirelInfo() ? item->GetItemHirelInfo()->star : 0;
    if (star != 0)
        for (int slot = 0; slot < 32; ++slot)
        {
            const SKVSubEffect* held = item->GetItemEffect(slot);
            if (!held) continue;
            SKVSubEffect e = *held;
            e.fValue = CalculateEffectValueEx(e.nValueKind, e.nParam, e.cSeed, e.fBaseValue, e.fGrowthValue,
                                              e.nEffectType, star);
            item->SetItemEffect(slot, &e);
        }
    return player->SetTalismanActive(HIRELING_PANEL, item->ID(), on, 1) != -1 ? 1 : 0;
}

void CheckHirelingFusionEnd(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item || !item->GetItemHirelInfo()) return;
    CKVItemTime& duration = player->GetMixPlayerTime();
    const int64_t now = FusionNow();
    duration.SetEndTime64(now);
    const int phase = static_cast<int>(item->GetItemHirelInfo()->phase);
    if (duration.GetBeginTime64() != 0 &&
        now - duration.GetBeginTime64() >= TruncToInt64(HirelingFusionDuration(phase) * 0.001))
    {
        KV_Attrib_Housecarl_ClearMixPlayer(player, item);
        HoursecarlEffectToPlayer(player, item, 0);
    }
}

void CheckHirelingFusionSpacing(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item || !item->GetItemHirelInfo()) return;
    CKVItemTime& spacing = player->GetMixPlayerSpaceTime();
    const int64_t now = FusionNow();
    spacing.SetEndTime64(now);
    const float seconds = static_cast<float>(sFormulaParamenter_HC_MixPlayerSpace * 0.001);
    if (static_cast<float>(now - spacing.GetBeginTime64()) >= seconds && player->GetMixPlayerLimit() != 1)
    {
        SKVItemHirelInfo record = *item->GetItemHirelInfo();
        record.fuseReady = 1;
        item->SetItemHirelInfo(&record);
        player->SetMixPlayerLimit(1);
        spacing.SetBeginTime64(0);
    }
}

void SendHirelingFusionSpacing(CKVPlayer* player)
{
    if (player) SendSpacingLeft(player, TouchSpacing(player));
}

void CKVPlayer::SetKVMixPlayerEffectID(int phase, int star)
{
    static constexpr int kByPrimaryStar[5] = {2818, 2817, 2819, 2818, 2820};
    static constexpr int kByMediateStar[5] = {2796, 2794, 2797, 2794, 2798};
    static constexpr int kByHighPhase[5] = {2719, 2735, 2745, 2735, 2740};
    static constexpr int kByTopPhase[5] = {2814, 2813, 2815, 2813, 2816};
    const int profession = GetInt(137);
    const bool known = profession >= 0 && profession <= 4;
    const int* row = nullptr;
    if (star >= sFormulaParamenter_MixPlayerByMediateStar)
        row = kByMediateStar;
    else if (star >= sFormulaParamenter_MixPlayerByPrimaryStar)
        row = kByPrimaryStar;
    else if (phase >= 8 && phase <= 14)
        row = kByHighPhase;
    else if (phase == 15)
        row = kByTopPhase;
    int id = -1;
    if (row)
        id = known ? row[profession] : -1;
    else if (star < sFormulaParamenter_MixPlayerByPrimaryStar && phase >= 5 && phase <= 7)
        id = 2775;
    m_dwKVMixPlayerEffectID = static_cast<DWORD>(id);
}
