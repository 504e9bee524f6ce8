// The advanced positions of an item (slots 16 to 23): which entry of its effect group each
// position carries, with which seed and parameter, drawn at creation, kept when a saved
// item is rebuilt, re-drawn and corrected; and the scroll growth multiplier.
#include <cmath>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_HousecarlCompound.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ItemAdEffectFailure.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

bool IsUnActiveOnFailItem(DWORD id)
{
    return id == 313005u || (id >= 421011u && id <= 421025u) || id == 421111u || id == 421116u || id == 421121u;
}

void LogAdEffectFailure(int line, bool one, DWORD excelID, int pos, int group, int index, int effectID, int param)
{
    const char* text =
        one ? "激活道具的（一个）高级附加效果失败！道具ID<%u>,效果位置<%u>,效果组ID<%u>,组内效果位置<%u>,"
              "附加效果ID<%u>,Level<%u>"
            : "激活道具的高级附加效果失败！道具ID<%u>,效果位置<%u>,效果组ID<%u>,组内效果位置<%u>,"
              "附加效果ID<%u>,Level<%u>";
    OutputError(0xE0010000u, "KvItem", line, text, excelID, static_cast<unsigned>(pos), static_cast<unsigned>(group),
                static_cast<unsigned>(index), static_cast<unsigned>(effectID), static_cast<unsigned>(param));
}

namespace
{
constexpr int kGroupExLastColumn = 88;  // entry columns 1, 4, ..., 85
// Draws of another entry than the given one; the generator repeats within a millisecond.
constexpr int kRerollDraws = 100000;

// The kinds that choose their entry in the extended table.
bool ChoosesFromGroupEx(DWORD id)
{
    return IsZhanHunItem(id) || IsEffectGroupEx(id) || IsStampItem(id) || FuMoShu(id) || IsNewItemUseEffectEx(id);
}

// The kinds that read their entry from the extended table when the positions are activated;
// a re-draw also reads it so for war souls.
bool ReadsFromGroupEx(DWORD id, bool redraw)
{
    return (redraw && IsZhanHunItem(id)) || IsEffectGroupEx(id) || IsStampItem(id) || FuMoShu(id) ||
           IsNewItemUseEffectEx(id) || IsBingHun(id);
}

int GroupOf(const CKVItem& item, int pos)
{
    return item.GetInt(80 + 2 * pos);
}

int CellInt(CExcelTableMng& table, int row, int col, int def)
{
    int value = def;
    if (row < 0 || col < 0 || col >= table.GetMaxCol()) return def;
    table.Get(row, col, value, def);
    return value;
}

// The number of entries of an extended group row: effect IDs up to the first -1.
int CountGroupExEntries(CExcelTableMng& table, int row)
{
    int count = 0;
    for (int col = 1; col < kGroupExLastColumn; col += 3, ++count)
        if (CellInt(table, row, col, -1) == -1) break;
    return count;
}

// The first phase for position p: its group noted, and when the type and the odds draw r
// let it, the position marked active with a new seed and entry.
void DrawAdPosition(CKVItem& item, int p, ENUM_SET_AD_EFFECT_TYPE type, int r, bool fromGroupEx, int* groups)
{
    const int group = GroupOf(item, p);
    if (group == -1) return;
    groups[p] = group;
    if (type != SET_AD_EFFECT_ALL && !(type == SET_AD_EFFECT_BY_ODDS && item.GetInt(81 + 2 * p) >= r)) return;
    item.SetSubEffectFlags(16 + p, 1);
    item.SetEffectRandSeed(16 + p, RandomInRange(-127, 127));
    const int index = fromGroupEx ? item.CheckEffectInGroup(group, p, groups) : RandomInRange(0, 7);
    item.SetAdEffectIndex(p, static_cast<BYTE>(index));
}

// What the second phase of an activation does for one position.
struct SAdFill
{
    ENUM_SET_AD_EFFECT_TYPE type;
    int applySelf;
    bool redraw;  // a re-draw: the war souls read the extended table, general souls no rule
    int line;
};

// Reads position p's entry, fills and activates its slot, applies the scroll rule and logs
// a failure. exParam keeps the last extended-table parameter of the call.
void FillAdPosition(CKVItem& item, int p, const SAdFill& how, int& exParam)
{
    const DWORD id = static_cast<DWORD>(item.GetInt(3));
    const int slot = 16 + p;
    const int group = GroupOf(item, p);
    const int index = item.GetAdEffectIndex(p);
    int effectID = -1;
    int param = 0;
    if (ReadsFromGroupEx(id, how.redraw))
    {
        if (GetEffectByGroupIDEx(group, index, effectID, param)) exParam = param;
        if (how.type == SET_AD_EFFECT_RESTORE && !FuMoShu(id))
            param = item.GetEffectParam(slot);
        else
            item.SetEffectParam(slot, param);
    }
    else
    {
        GetEffectByGroupID(group, index, effectID, param);
        if (!how.redraw && IsJiangHun(id)) param = item.GetEffectParam(slot);
    }
    if (how.type == SET_AD_EFFECT_RESTORE && IsXuanTian(id)) param = item.GetEffectParam(slot);
    if (!how.redraw && IsJiangHun(id))
    {
        item.SetEffectParam(slot, item.GetEffectParam(p));
        param = item.GetEffectParam(slot);
    }
    item.FillItemEffect(slot, effectID, param, 0);
    const int active = item.ActiveItemEffect(slot, 1, item.GetEffectRandSeed(slot), how.applySelf);
    if (how.type == SET_AD_EFFECT_RESTORE && IsScrollItem(id))
    {
        if (SKVSubEffect* effect = item.GetItemEffect(slot))
        {
            item.SetOldLevel(1);
            effect->fValue = item.GetUpLevelValue() * static_cast<float>(exParam);
        }
    }
    if (!active)
    {
        LogAdEffectFailure(how.line, false, id, p, group, index, effectID, param);
        if (IsUnActiveOnFailItem(id)) item.UnActiveItemEffect(slot);
    }
}
}  // namespace

int CKVItem::CheckEffectInGroup(int group, int pos, const int* groups)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_EFFECT_GROUP_EX, nullptr);
    if (!table) return -1;
    if (group == -1) return 0;
    const int row = table->FindLn(0, group);
    if (row < 0) return 0;
    const int count = CountGroupExEntries(*table, row);
    if (count == 0) return 1;

    const DWORD id = static_cast<DWORD>(GetInt(3));
    const bool newEx = IsNewItemUseEffectEx(id) != 0;
    unsigned seed = timeGetTime();
    if ((newEx && groups) || (!newEx && !groups)) seed += static_cast<unsigned>(pos);
    msvc_srand(seed);
    int k = msvc_rand() % count;
    int pick = CellInt(*table, row, 1 + 3 * k, -1);

    int lastRow = -1;
    if ((FuMoShu(id) || newEx || IsBingHun(id)) && pos > 0 && groups)
    {
        for (int j = 0; j < pos && j < AD_EFFECTS; ++j)
        {
            if (groups[j] != 0) lastRow = table->FindLn(0, groups[j]);
            if (lastRow < 0) continue;
            if (CellInt(*table, lastRow, GetAdEffectIndex(j), -1) != pick) continue;
            // Taken by an earlier position: the next entry, or the one before at the end.
            const int next = k + 1;
            k = (next >= count && next >= 2) ? k - 1 : next;
            pick = CellInt(*table, row, 1 + 3 * k, -1);
        }
        pick = CellInt(*table, row, 1 + 3 * k, -1);
    }
    if (pick != -1 && pick != 0) return 1 + 3 * k;
    if (pos > 0 && lastRow >= 0 && CellInt(*table, lastRow, 1, -1) == CellInt(*table, lastRow, GetAdEffectIndex(0), -1))
        return 4;
    return 1;
}

int CKVItem::ActiveItemAdEffect(ENUM_SET_AD_EFFECT_TYPE type, int applySelf)
{
    const DWORD id = static_cast<DWORD>(GetInt(3));
    if (IsHousecarlItem(id))
    {
        SKVItemHirelInfo* info = m_pItemHirelInfo.get();
        if (type != SET_AD_EFFECT_RESTORE)
        {
            if (!info) return 0;
            const int count = KV_Housecarl_CompoundOdds(static_cast<int>(info->phase));
            info->composeRank = 0;  // the count of active advanced effects
            for (int p = 0; p < count && p < AD_EFFECTS && type == SET_AD_EFFECT_ALL; ++p)
            {
                if (GroupOf(*this, p) == -1) continue;
                SetSubEffectFlags(16 + p, 1);
                SetEffectRandSeed(16 + p, RandomInRange(-127, 127));
                SetAdEffectIndex(p, static_cast<BYTE>(RandomInRange(0, 7)));
            }
        }
        for (int p = 0; p < AD_EFFECTS; ++p)
        {
            if (!IsHaveSubEffectFlags(16 + p)) continue;
            if (info) ++info->composeRank;
            const int group = GroupOf(*this, p);
            int effectID = -1;
            int param = 0;
            GetEffectByGroupID(group, GetAdEffectIndex(p), effectID, param);
            FillItemEffect(16 + p, effectID, param, 0);
            if (ActiveItemEffect(16 + p, 1, GetEffectRandSeed(16 + p), applySelf)) continue;
            LogAdEffectFailure(3711, false, id, p, group, GetAdEffectIndex(p), effectID, param);
            if (IsUnActiveOnFailItem(id)) UnActiveItemEffect(16 + p);
        }
        return 1;
    }

    if (type != SET_AD_EFFECT_RESTORE)
    {
        const int r = RandomInRange(1, 1000000);
        int groups[AD_EFFECTS] = {};
        int considered = AD_EFFECTS;
        const bool bingHun = IsBingHun(id) != 0;
        const bool fromGroupEx = bingHun || ChoosesFromGroupEx(id);
        if (bingHun)
        {
            InitItemSoldierSoullInfo();
            considered = RandomInRange(1, 3);
        }
        for (int p = 0; p < considered; ++p) DrawAdPosition(*this, p, type, r, fromGroupEx, groups);
    }

    const SAdFill how{type, applySelf, false, 3888};
    int exParam = 0;
    for (int p = 0; p < AD_EFFECTS; ++p)
        if (IsHaveSubEffectFlags(16 + p)) FillAdPosition(*this, p, how, exParam);
    DoXuanTianAttrEx(type);
    return 1;
}

void CKVItem::UpdateItemEffect(ENUM_SET_AD_EFFECT_TYPE type, int pos, int applySelf)
{
    if (pos < -1 || pos >= AD_EFFECTS) return;
    const DWORD before = static_cast<DWORD>(GetInt(66));
    const int r = RandomInRange(1, 1000000);
    int groups[AD_EFFECTS] = {};
    const bool fromGroupEx = ChoosesFromGroupEx(static_cast<DWORD>(GetInt(3)));
    const int first = pos == -1 ? 0 : pos;
    const int last = pos == -1 ? AD_EFFECTS - 1 : pos;
    for (int p = first; p <= last; ++p) DrawAdPosition(*this, p, type, r, fromGroupEx, groups);
    const SAdFill how{type, applySelf, true, pos == -1 ? 4001 : 4088};
    int exParam = 0;
    for (int p = first; p <= last; ++p)
        if ((before >> (16 + p)) & 1u) FillAdPosition(*this, p, how, exParam);
}

int CKVItem::CorrectionItemEffect(ENUM_SET_AD_EFFECT_TYPE type)
{
    const DWORD id = static_cast<DWORD>(GetInt(3));
    const bool keepParam = type == SET_AD_EFFECT_RESTORE && (IsXuanTian(id) || IsFaBao(id));
    int param = 0;
    for (int s = 0; s < AD_EFFECTS; ++s)
    {
        SKVSubEffect* effect = GetItemEffect(s);
        if (!effect || m_nEffectParam[s] < 0) continue;
        if (keepParam) param = m_nEffectParam[s];
        FillItemEffect(s, effect->nEffectID, param, 0);
        effect = GetItemEffect(s);
        if (effect && effect->nEffectID != -1)
        {
            effect->cSeed = m_cEffectSeed[s];
            CKVSubEffectNewMng::CalculateEffectValue(effect, s, effect->nEffectID, m_byHeroStar, id, 1);
            SetSubEffectFlags(s, 1);
            m_cEffectSeed[s] = effect->cSeed;
            continue;
        }
        LogAdEffectFailure(3601, false, id, s, GroupOf(*this, s), GetAdEffectIndex(s), -1, param);
        if (IsUnActiveOnFailItem(id)) UnActiveItemEffect(s);
    }
    return 1;
}

int CKVItem::ActiveOneItemAdEffect(ENUM_SET_ONE_AD_EFFECT_TYPE type, int pos, unsigned char index, int newSeed)
{
    if (pos < 0 || pos >= AD_EFFECTS || index > 7) return 0;
    const int group = GroupOf(*this, pos);
    if (group == -1) return 0;
    if (type == SET_ONE_AD_EFFECT_RANDOM) index = static_cast<unsigned char>(RandomInRange(0, 7));
    const int seed = newSeed ? RandomInRange(-127, 127) : 0;
    int effectID = -1;
    int param = 0;
    GetEffectByGroupID(group, index, effectID, param);
    FillItemEffect(16 + pos, effectID, param, 0);
    if (ActiveItemEffect(16 + pos, 1, static_cast<char>(seed), 1))
    {
        SetAdEffectIndex(pos, index);
        return 1;
    }
    LogAdEffectFailure(4136, true, static_cast<DWORD>(GetInt(3)), 16 + pos, group, index, effectID, param);
    return 0;
}

int CKVItem::ActiveOneItemAdEffectEx(ENUM_SET_ONE_AD_EFFECT_TYPE type, int pos, unsigned char index, float value)
{
    if (pos < 0 || pos >= AD_EFFECTS) return 0;
    const int group = GroupOf(*this, pos);
    if (group == -1) return 0;
    if (type == SET_ONE_AD_EFFECT_REROLL)
    {
        // Another entry, when the group offers one within the bounded draws.
        CExcelTableMng* table = GetExcelTextTableFromType(ETT_EFFECT_GROUP_EX, nullptr);
        const int row = table ? table->FindLn(0, group) : -1;
        if (row >= 0 && CountGroupExEntries(*table, row) >= 2)
        {
            for (int draw = 0; draw < kRerollDraws; ++draw)
            {
                const int other = CheckEffectInGroup(group, pos, nullptr);
                if (other == index) continue;
                index = static_cast<unsigned char>(other);
                break;
            }
        }
    }
    const int seed = type == SET_ONE_AD_EFFECT_REROLL ? RandomInRange(-127, 127) : 0;
    int effectID = -1;
    int param = 0;
    GetEffectByGroupIDEx(group, index, effectID, param);
    if (type == SET_ONE_AD_EFFECT_GIVEN)
    {
        param = RoundFloatToInt(value);
        SetAdEffectLevelEx(pos, param);
    }
    else if (type == SET_ONE_AD_EFFECT_REROLL)
    {
        SetAdEffectLevelEx(pos, param);
        m_nOldLevel = 1;
        param = RoundFloatToInt(GetUpLevelValue() * static_cast<float>(param));
    }
    FillItemEffect(16 + pos, effectID, param, 0);
    if (ActiveItemEffect(16 + pos, 1, static_cast<char>(seed), 1))
    {
        SetAdEffectIndex(pos, index);
        return 1;
    }
    LogAdEffectFailure(5205, true, static_cast<DWORD>(GetInt(3)), 16 + pos, group, index, effectID, param);
    return 0;
}

float CKVItem::GetUpLevelValue() const
{
    float c = 1.0f;
    if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_SCROLL_CONSOLIDATE, nullptr))
    {
        const int row = table->FindLn(0, GetInt(3));
        if (row >= 0) table->Get(row, 5, c, 0.0f);
    }
    const int64_t steps = static_cast<int64_t>(m_nCurrentLevel) - m_nOldLevel;
    if (steps == 0) return 1.0f;
    float value = (c != 0.0f && (m_nOldLevel == 0 || m_nOldLevel == 1)) ? c : 1.0f;
    if (c == -1.0f) return steps > 0 && steps % 2 ? -value : value;
    for (int64_t i = 0; i < steps; ++i)
    {
        const float next = value * c;
        const bool settled = next == value || next == 0.0f || !std::isfinite(next);
        value = next;
        if (!settled) continue;
        // No later step changes it, but for the sign of an overflow by a negative factor.
        if (c < 0.0f && !std::isfinite(value) && ((steps - i - 1) & 1)) value = -value;
        break;
    }
    return value;
}

int CKVItem::GetEfectIDForSkill() const
{
    CExcelTableMng* skills = GetExcelTextTableFromType(ETT_ATTR_EX_FOR_SKILL, nullptr);
    if (!skills) return -1;
    const int row = skills->FindLn(0, GetInt(3));
    if (row < 0) return -1;
    const int group = CellInt(*skills, row, 1, -1);
    if (group == -1) return -1;
    CExcelTableMng* groups = GetExcelTextTableFromType(ETT_EFFECT_GROUP, nullptr);
    const int groupRow = groups ? groups->FindLn(0, group) : -1;
    if (groupRow < 0) return 0;
    msvc_srand(GetTickCount());
    return CellInt(*groups, groupRow, (msvc_rand() % 3) * 2 + 1, -1);
}

int CKVItem::CheckIsSameStamp(int& count) const
{
    count = 0;
    const DWORD id = static_cast<DWORD>(GetInt(3));
    if (!IsStampItem(id) || !CKVOperatorMng::m_pKVOperatorMng) return 0;
    const CKVItem* parent = CKVOperatorMng::GetItemByID(GetParent());
    if (!parent) return 0;
    CExcelTableMng* gems = GetExcelTextTableFromType(ETT_GEM, nullptr);
    const int row = gems ? gems->FindLn(1, static_cast<int>(id)) : -1;
    if (row < 0) return 0;
    const int stampGroup = CellInt(*gems, row, 4, -1);
    POSITION cursor = parent->GetHeadPosChild();
    while (cursor)
    {
        const int childID = parent->GetNextChild(cursor);
        if (childID == ID()) continue;
        const CKVItem* child = CKVOperatorMng::GetItemByID(childID);
        if (!child) continue;
        const int childRow = gems->FindLn(1, child->GetInt(3));
        if (childRow < 0) continue;
        const int childGroup = CellInt(*gems, childRow, 4, -1);
        if (childGroup != -1 && childGroup == stampGroup) ++count;
    }
    return count > 0 ? 1 : 0;
}
