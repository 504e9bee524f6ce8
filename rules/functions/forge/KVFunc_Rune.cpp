#include "rules/functions/forge/KVFunc_Rune.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/SubEffectRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kRuneSource = "KVFunc";
constexpr int kRuneSummonPanel = 36;
constexpr int kRuneUpgradePanel = 35;
constexpr int kRuneSummonLevel = 200;
constexpr int kRuneSummonsPerDay = 19;
constexpr WORD kRuneUpgradeCountMsg = 13816;
constexpr WORD kRuneSummonCountMsg = 13817;
constexpr int kRuneSummonCosts[] = {0, 0, 0, 5, 10, 20, 30, 40, 60, 80, 110, 150, 200, 260, 330, 410, 490, 590, 700};
constexpr int kRuneUpgradeCosts[] = {0, 3, 6, 12, 19, 27, 36, 46, 61, 77, 94, 112, 131, 161, 200};

struct SRuneCap
{
    int nEffectID;
    int nAbove;
    int nValue;
};
constexpr SRuneCap kRuneCaps[] = {
    {500, 110, 95}, {180, 110, 95}, {181, 110, 95}, {138, 360, 350}, {139, 830, 820},
};

int RuneSummonID(int draw)
{
    if (draw <= 39) return 431662;
    if (draw <= 69) return 431663;
    if (draw <= 84) return 431664;
    if (draw <= 92) return 431665;
    if (draw <= 96) return 431672;
    if (draw <= 98) return 431673;
    if (draw == 99) return 431674;
    return -1;
}

// The base of the rune's line; the rune itself outside the three lines.
int RuneLineBase(int id)
{
    if (id >= 431666 && id <= 431671) return 431666;
    if (id >= 431676 && id <= 431681) return 431676;
    if (id >= 431686 && id <= 431691) return 431686;
    return id;
}

void PayRunePoints(CKVPlayer* player, int cost, int pointType, const char* format)
{
    if (cost <= 0) return;
    player->SetPointChargeFlag(1);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->ZhuanPan(player, cost, 2);
    OutputError(0x60010000u, kRuneSource, __LINE__, format, player->IDGlobal(), cost);
    player->SetPoint(player->GetCurrentPoint() - cost);
    player->SetPointExp(cost, static_cast<PointType>(pointType));
    SendForgeSaveFileMsg(player);
    SendForgePointBalance(player);
}

void SendRuneCount(const CKVPlayer* player, WORD message, int count)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), message, static_cast<WORD>(count), 0, 0,
                                       nullptr, 0);
}

// Places the rune into the upgrade panel while the old rune still lies there, then takes the
// old rune (and the protection item) out and moves the new one into slot 0. False (the new
// rune destroyed, nothing else changed) when it has no place.
bool ReplaceRune(CKVPlayer* player, CKVItem* rune, CKVItem* old, CKVItem* protection)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!player->TestAutoItemPutEx(rune, kRuneUpgradePanel, nullptr, nullptr) ||
        player->AutoItemPutEx(rune, kRuneUpgradePanel, nullptr, 1) != 2)
    {
        DestroyObject(rune);
        return false;
    }
    ConsumeForgeItem(player, old, 0, kRuneSource, __LINE__);
    if (protection) ConsumeForgeItem(player, protection, 0, kRuneSource, __LINE__);
    mng->MoveItemInPanel(player, kRuneUpgradePanel, rune->GetInt(39), rune->GetInt(40), kRuneUpgradePanel, 0, 0);
    mng->SendUpdateOneItemInfoMsg(player, kRuneUpgradePanel, rune);
    return true;
}
}  // namespace

int GetFuWenZhaoHuanCost(int done)
{
    if (done < 0) done = 0;
    const int last = static_cast<int>(sizeof(kRuneSummonCosts) / sizeof(kRuneSummonCosts[0])) - 1;
    return kRuneSummonCosts[std::min(done, last)];
}

int GetFuWenShengJiCost(int done)
{
    const int top = gFormulaParaSet.FUWEN.FuWenPointMax;
    if (done < 0) done = 0;
    const int cost = done < 15 ? kRuneUpgradeCosts[done] : top;
    return std::min(cost, top);
}

int GetFuWenShengJiChance(int id)
{
    const auto& chances = gFormulaParaSet.FUWEN.FuWenShengJi;
    if (id >= 431666 && id <= 431670) return chances[id - 431666];
    if (id >= 431676 && id <= 431680) return chances[5 + id - 431676];
    if (id >= 431686 && id <= 431690) return chances[10 + id - 431686];
    switch (id)
    {
        case 431682:
            return 60;
        case 431683:
            return 50;
        case 431684:
            return 40;
        case 431685:
            return 30;
        default:
            return -1;
    }
}

void CapNewFuWen(CKVItem* rune)
{
    if (!rune) return;
    const int id = rune->GetInt(3);
    if (id < 431662 || id > 431691) return;
    for (int slot = 0; slot < 32; ++slot)
    {
        SKVSubEffect* effect = rune->GetItemEffect(slot);
        if (!effect) continue;
        for (const SRuneCap& cap : kRuneCaps)
        {
            if (effect->nEffectID != cap.nEffectID || effect->nParam <= cap.nAbove) continue;
            rune->SetEffectParam(slot, cap.nValue);
            effect->nParam = cap.nValue;
            effect->fBaseValue = 1.35f;
            break;
        }
    }
}

int FuWenZhaoHuan(CKVPlayer* player, unsigned short& code)
{
    if (!player) return 0;
    if (player->GetInt(3) < kRuneSummonLevel)
    {
        code = 8;
        return 0;
    }
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (mng && CKVItemMng::m_pKVItemMng && CKVOperatorMng::GetItemByPanelPos(player, kRuneSummonPanel, 0, 0) &&
        CKVOperatorMng::GetItemByPanelPos(player, kRuneSummonPanel, 1, 0) &&
        CKVOperatorMng::GetItemByPanelPos(player, kRuneSummonPanel, 2, 0))
    {
        code = 0;
        return 0;
    }
    const int done = ForgeDailyCount(player->GetFuWenZhaoHuanInfo());
    player->SetFuWenZhaoHuanInfo(ForgeDailyCounter(done));
    if (done > kRuneSummonsPerDay - 1)
    {
        code = 1;
        return 0;
    }
    const int cost = GetFuWenZhaoHuanCost(done);
    if (player->GetCurrentPoint() < cost)
    {
        code = 2;
        return 0;
    }
    const int id = RuneSummonID(RandomInRange(0, 100));
    CKVItem* rune = id > 0 ? CreateItemFromTable(id, CREATE_ITEM_AD_ALL, 1, 1, 1) : nullptr;
    if (!rune)
    {
        code = 3;
        return 0;
    }
    if (!player->TestAutoItemPutEx(rune, kRuneSummonPanel, nullptr, nullptr) ||
        !player->AutoItemPutEx(rune, kRuneSummonPanel, nullptr, 1))
    {
        DestroyObject(rune);
        code = 0;
        return 0;
    }
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50021), player, rune, cost, 0, kRuneSource,
                                   __LINE__, 0);
    PayRunePoints(player, cost, 7, "符文召唤:用户 <%d>, 符文召唤扣点<%d>!");
    player->SetFuWenZhaoHuanInfo(ForgeDailyCounter(done + 1));
    SendRuneCount(player, kRuneSummonCountMsg, done + 1);
    if (mng) mng->SendUpdateItemInfoMsg(player, kRuneSummonPanel, -1, -1, 1);
    return 1;
}

int FuWenShengJi(CKVPlayer* player, unsigned short& code)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!player || !mng || !CKVItemMng::m_pKVItemMng) return 0;
    CKVItem* rune = CKVOperatorMng::GetItemByPanelPos(player, kRuneUpgradePanel, 0, 0);
    CKVItem* protection = CKVOperatorMng::GetItemByPanelPos(player, kRuneUpgradePanel, 1, 0);
    if (!rune)
    {
        code = 5;
        return 0;
    }
    const int id = rune->GetInt(3);
    if (id == 431671 || id == 431681 || id == 431691)
    {
        code = 6;
        return 0;
    }
    const int done = ForgeDailyCount(player->GetFuWenShengJiInfo());
    player->SetFuWenShengJiInfo(ForgeDailyCounter(done));
    const int cost = GetFuWenShengJiCost(done);
    if (player->GetCurrentPoint() < cost)
    {
        code = 2;
        return 0;
    }
    const int chance = GetFuWenShengJiChance(id);
    if (chance < 0)
    {
        code = 7;
        return 0;
    }
    const int draw = RandomInRange(0, 99);
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50022), player, rune, cost, 0, kRuneSource,
                                   __LINE__, 0);
    PayRunePoints(player, cost, 8, "符文升级:用户 <%d>, 符文升级扣点<%d>!");
    player->SetFuWenShengJiInfo(ForgeDailyCounter(done + 1));
    SendRuneCount(player, kRuneUpgradeCountMsg, done + 1);
    if (draw < chance)
    {
        CKVItem* next = CreateItemFromTable(id + 1, CREATE_ITEM_AD_ALL, 1, 1, 1);
        if (!next)
        {
            code = 3;
            return 0;
        }
        next->CopyBaoShiEffect(rune);
        CapNewFuWen(next);
        if (!ReplaceRune(player, next, rune, protection))
        {
            code = 0;
            return 0;
        }
        return 1;
    }
    code = 4;
    if (protection)
    {
        ConsumeForgeItem(player, protection, 0, kRuneSource, __LINE__);
        return 0;
    }
    if (id == 431666 || id == 431676 || id == 431686) return 0;
    CKVItem* base = CreateItemFromTable(RuneLineBase(id), CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!base)
    {
        code = 3;
        return 0;
    }
    base->CopyBaoShiEffect(rune);
    CapNewFuWen(base);
    ReplaceRune(player, base, rune, nullptr);
    return 0;
}

int FuWenXiangQian(CKVPlayer*, unsigned short&)
{
    return 1;
}
