#include "rules/functions/forge/KVFunc_Consolidate.h"

#include <algorithm>
#include <cstdlib>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kConsolSource = "KVFunc";
constexpr int kConsolPanel = 28;
constexpr int kScrollUpPanel = 27;
constexpr int kConsolLastLevel = 60;

struct SConsolMaterial
{
    int32_t nExcelID = -1;
    uint32_t dwKind = 1;
    int32_t nOne = 1;
    int32_t nExp = 0;
    float fOne = 1.0f;
    int32_t nZero = 0;
    int32_t nOne2 = 1;
};

bool ConsolTablesReady()
{
    return g_ScrollConsolidateTable.IsLoaded() && g_ScrollCPTable.IsLoaded() && g_ScrollExperienceTable.IsLoaded();
}

int ScrollRowOf(const CKVItem* item)
{
    return g_ScrollConsolidateTable.FindLn(0, item->GetInt(3));
}

// Grade G of the item (1 without a row) and kind.
DWORD ConsolGrade(const CKVItem* item, DWORD* kind = nullptr)
{
    const int row = ScrollRowOf(item);
    DWORD grade = 1;
    if (row >= 0) g_ScrollConsolidateTable.GetDWORDValue(row, 2, grade, 1);
    if (kind)
    {
        *kind = 0;
        if (row >= 0) g_ScrollConsolidateTable.GetDWORDValue(row, 1, *kind, 0);
    }
    return grade;
}

// The experience of that level in "ScrollExperience"; 0 without a row.
DWORD ConsolLevelExp(int level)
{
    const int row = g_ScrollExperienceTable.FindLn(0, level);
    int exp = 0;
    if (row >= 0) g_ScrollExperienceTable.GetIntValue(row, 1, exp, 0);
    return static_cast<DWORD>(exp);
}

DWORD ConsolGradeMax(const CKVItem* item)
{
    return ConsolLevelExp(static_cast<int>(ConsolGrade(item)) * 10);
}

void RemoveScrollUpItem(CKVPlayer* player, CKVItem* item)
{
    if (!item) return;
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50010), player, item, 1, 0, kConsolSource, __LINE__,
                                   0);
    player->RemoveItem(item, item->GetInt(108));
    DestroyObject(item);
}
}  // namespace

int IsFullLevel(CKVItem* item)
{
    if (!item || !g_ScrollConsolidateTable.IsLoaded() || !g_ScrollExperienceTable.IsLoaded()) return 0;
    return item->GetCurrentExp() == ConsolGradeMax(item) &&
                   item->GetCurrentLevel() == static_cast<int>(ConsolGrade(item)) * 10
               ? 1
               : 0;
}

float ReturnSucValue(CKVItem* a, CKVItem* b)
{
    if (!a || !b || !g_ScrollConsolidateTable.IsLoaded() || !g_ScrollExperienceTable.IsLoaded()) return 0.0f;
    const double sum = static_cast<double>(ConsolGradeMax(a)) + static_cast<double>(ConsolGradeMax(b));
    return static_cast<float>(static_cast<double>(b->GetCurrentExp()) * 2.0 / sum);
}

void DealScrollOthAttr(CKVPlayer*, CKVItem*) {}

void DeleteScrollCP(CKVPlayer* player)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (player && mng && CKVItemMng::m_pKVItemMng)
    {
        for (int slot = 1; slot <= 6; ++slot)
        {
            CKVItem* item = CKVOperatorMng::GetItemByPanelPos(player, kConsolPanel, slot, 0);
            if (!item) continue;
            CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50011), player, item, 1, 0, kConsolSource,
                                           __LINE__, 0);
            ConsumeForgeItem(player, item, 0, kConsolSource, __LINE__);
        }
    }
    if (!player) return;
    SendForgeSaveFileMsg(player);
    if (mng) mng->SendUpdateItemInfoMsg(player, kConsolPanel, -1, -1, 1);
}

int ConsolidateEquip(CKVPlayer* player, unsigned short& code)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!ConsolTablesReady() || !mng || !player || !CKVItemMng::m_pKVItemMng)
    {
        code = 29;
        return 0;
    }
    CKVItem* slots[7] = {};
    for (int slot = 0; slot < 7; ++slot) slots[slot] = CKVOperatorMng::GetItemByPanelPos(player, kConsolPanel, slot, 0);
    CKVItem* equip = slots[0];
    if (!equip)
    {
        code = 9;
        return 0;
    }
    if (std::none_of(slots + 1, slots + 7, [](const CKVItem* item) { return item != nullptr; }))
    {
        code = 10;
        return 0;
    }
    DWORD kind = 0;
    const DWORD grade = ConsolGrade(equip, &kind);
    const int gradeLevel = static_cast<int>(grade) * 10;
    const DWORD maxExp = ConsolLevelExp(gradeLevel);
    if (equip->GetCurrentExp() == maxExp && grade == 6)
    {
        code = 32;
        return 0;
    }
    if (equip->GetCurrentLevel() >= gradeLevel && equip->GetCurrentExp() == maxExp)
    {
        code = 41;
        return 0;
    }
    SConsolMaterial materials[6];
    int count = 0;
    for (int i = 0; i < 6; ++i)
    {
        if (!slots[i + 1]) continue;
        materials[i].nExcelID = slots[i + 1]->GetInt(3);
        ++count;
        const int row = g_ScrollCPTable.FindLn(0, materials[i].nExcelID);
        if (row < 0) continue;
        g_ScrollCPTable.GetIntValue(row, 1, materials[i].nExp, materials[i].nExp);
        g_ScrollCPTable.GetDWORDValue(row, 2, materials[i].dwKind, materials[i].dwKind);
    }
    msvc_srand(static_cast<unsigned>(plat::Time()));
    const int draw = msvc_rand();
    const auto& scroll = gFormulaParaSet.SCROLLSYS;
    DWORD gain = 0;
    for (const SConsolMaterial& material : materials)
    {
        if (material.nExcelID == -1) continue;
        if (material.dwKind == kind)
            gain = static_cast<DWORD>(
                static_cast<int64_t>(static_cast<double>(gain) + static_cast<double>(material.nExp) * scroll.C3));
        else
            gain += static_cast<DWORD>(material.nExp);
    }
    code = 13;
    if (draw % 100 <= scroll.C4)
    {
        gain = static_cast<DWORD>(static_cast<int64_t>(static_cast<double>(gain) * scroll.C5));
        code = 30;
    }
    DWORD exp = equip->GetCurrentExp() + gain;
    equip->SetOldLevel(equip->GetCurrentLevel());
    const int rows = static_cast<int>(g_ScrollExperienceTable.GetMaxLn());
    bool placed = false;
    for (int row = 0; row < rows && !placed; ++row)
    {
        int level = 0;
        int threshold = 0;
        g_ScrollExperienceTable.GetIntValue(row, 0, level, 0);
        g_ScrollExperienceTable.GetIntValue(row, 1, threshold, 0);
        if (level == kConsolLastLevel)
        {
            equip->SetCurrentLevel(std::max(equip->GetCurrentLevel(), kConsolLastLevel));
            exp = std::min(exp, maxExp);
            placed = true;
            break;
        }
        int next = -1;
        g_ScrollExperienceTable.GetIntValue(row + 1, 1, next, -1);
        if (static_cast<DWORD>(threshold) <= exp && exp < static_cast<DWORD>(next))
        {
            equip->SetCurrentLevel(std::max(equip->GetCurrentLevel(), level));
            placed = true;
        }
    }
    equip->SetCurrentExp(exp);
    if (exp > maxExp && equip->GetCurrentLevel() >= gradeLevel)
    {
        equip->SetCurrentExp(maxExp);
        equip->SetCurrentLevel(gradeLevel);
    }
    const int perStage = scroll.PointLevel > 0 ? scroll.PointLevel : 10;
    const int stage = equip->GetCurrentLevel() / perStage;
    if (equip->GetLevelStage() < stage)
    {
        equip->SetLevelStage(stage);
        CKVItemMng::m_pKVItemMng->AddAttToSpecailEffect(equip, 6, 1, 0);
    }
    equip->InheritFromItemEffectex(equip, 1);
    mng->SendUpdateOneItemInfoMsg(player, kConsolPanel, equip);
    equip->SetScrollConsol(count * 10);
    DeleteScrollCP(player);
    return 1;
}

int ClearConsolidateEquip(CKVPlayer* player, unsigned short& code)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!player || !mng) return 0;
    const int number = ForgeDailyCount(player->GetConsolClearInfo()) + 1;
    const int cost = gFormulaParaSet.SCROLLSYS.ClearConsolidateNP[std::min(number - 1, 9)];
    if (player->GetCurrentPoint() < cost)
    {
        code = 24;
        return 0;
    }
    CKVItem* equip = CKVOperatorMng::GetItemByPanelPos(player, kConsolPanel, 0, 0);
    if (!equip)
    {
        code = 27;
        return 0;
    }
    player->SetConsolClearInfo(ForgeDailyCounter(number));
    equip->SetConsolCoolTime(0);
    equip->SetConsolValue(0);
    player->SetPointChargeFlag(1);
    mng->ZhuanPan(player, cost, 2);
    code = 25;
    OutputError(0xE001000Bu, kConsolSource, __LINE__, "强化:用户 <%d>, 清除扣点<%d>!", player->IDGlobal(), cost);
    player->SetPoint(player->GetCurrentPoint() - cost);
    player->SetPointExp(cost, static_cast<PointType>(5));
    SendForgeSaveFileMsg(player);
    SendForgePointBalance(player);
    mng->SendUpdateItemInfoMsg(player, kConsolPanel, -1, -1, 1);
    return 1;
}

int ScrollUp(CKVPlayer* player, unsigned short& code)
{
    msvc_srand(static_cast<unsigned>(plat::Time()));
    if (!player) return 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || !CKVItemMng::m_pKVItemMng)
    {
        code = 4;
        return 0;
    }
    CKVItem* slots[5] = {};
    for (int slot = 0; slot < 5; ++slot)
        slots[slot] = CKVOperatorMng::GetItemByPanelPos(player, kScrollUpPanel, slot, 0);
    CKVItem* s0 = slots[0];
    CKVItem* s1 = slots[1];
    CKVItem* s2 = slots[2];
    if (!s0 || !s1 || !s2)
    {
        code = 4;
        return 0;
    }
    if (s0->IsHaveBeset() || s1->IsHaveBeset() || s2->IsHaveBeset())
    {
        code = 37;
        return 0;
    }
    if (s1->GetInt(3) != s0->GetInt(3) || s2->GetInt(3) != s0->GetInt(3))
    {
        code = 22;
        return 0;
    }
    if (!IsFullLevel(s0))
    {
        code = 38;
        return 0;
    }
    const int row = ScrollRowOf(s0);
    DWORD kind = 0;
    DWORD grade = 1;
    DWORD nextID = 0xFFFFFFFFu;
    DWORD nextKind = 0;
    g_ScrollConsolidateTable.GetDWORDValue(row, 1, kind, 0);
    g_ScrollConsolidateTable.GetDWORDValue(row, 2, grade, 1);
    g_ScrollConsolidateTable.GetDWORDValue(row + 5, 0, nextID, 0xFFFFFFFFu);
    g_ScrollConsolidateTable.GetDWORDValue(row + 5, 1, nextKind, 0);
    if (grade == 6)
    {
        code = 39;
        return 0;
    }
    if (row < 0 || nextID == 0xFFFFFFFFu || nextKind != kind)
    {
        code = 6;
        return 0;
    }
    CKVItem* scroll = CreateItemFromTable(static_cast<int>(nextID), CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!scroll || scroll->GetType() != KV_TYPE_ITEM)
    {
        if (scroll) DestroyObject(scroll);
        code = 8;
        return 0;
    }
    scroll->SetParent(player->ID());
    s0->SetOldLevel(s0->GetCurrentLevel());
    scroll->SetCurrentLevel(s0->GetCurrentLevel());
    scroll->SetCurrentExp(s0->GetCurrentExp());
    const int steps = s0->GetCurrentLevel() / 10;
    if (steps != scroll->GetLevelStage()) scroll->SetLevelStage(scroll->GetLevelStage() + steps);
    const int sockets = scroll->GetInt(23);
    if (steps != sockets)
        CKVItemMng::m_pKVItemMng->AddAttToSpecailEffect(scroll, 6,
                                                        static_cast<short>(std::min(6, std::abs(steps - sockets))), 0);
    if (!slots[4])
    {
        scroll->SetOldLevel(1);
        scroll->InheritFromItemEffectex(scroll, 1);
    }
    else
    {
        scroll->SetOldLevel(s0->GetCurrentLevel());
        s0->InheritFromItemEffectex(scroll, 1);
    }
    bool success = IsFullLevel(s1) && IsFullLevel(s2);
    if (!success)
    {
        const float rate = ReturnSucValue(s2, s1) + (slots[3] ? 0.3f : 0.0f);
        success = static_cast<float>(msvc_rand()) / 32767.0f <= rate;
    }
    if (success)
    {
        const int panel = IsSpecialBagItem(scroll) ? 2 : 1;
        // The upgrade happens only when the new scroll has its place.
        if (!player->TestAutoItemPutEx(scroll, panel, nullptr, nullptr) ||
            !player->AutoItemPutEx(scroll, panel, nullptr, 1))
        {
            DestroyObject(scroll);
            code = 6;
            return 0;
        }
        RemoveScrollUpItem(player, s0);
        mng->SendUpdateOneItemInfoMsg(player, panel, scroll);
    }
    else
    {
        DestroyObject(scroll);
    }
    RemoveScrollUpItem(player, s1);
    RemoveScrollUpItem(player, s2);
    RemoveScrollUpItem(player, slots[3]);
    RemoveScrollUpItem(player, slots[4]);
    mng->SendUpdateItemInfoMsg(player, kScrollUpPanel, -1, -1, 1);
    if (success) return 1;
    code = 6;
    return 0;
}
