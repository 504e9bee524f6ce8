#include "client/items/tooltips/ItemTooltipSections.h"

#include <string>

#include "base/tables/ExcelTableMng.h"
#include "brelix/KVString.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/forge/NUIEquipStilettoDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/config/SystemConfig.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
using std::u16string;

constexpr float kSectionLowestValue = -10000.0f;
constexpr int kSectionExtraNormal = 1000000;

const SConfigUI& SectionColors()
{
    return g_CfgMirvane.m_UI;
}

void SectionLine(UI_ITEM_TOOTIPS_DESC* desc, const char16_t* text, DWORD color, int align = 1)
{
    desc->AddString(text ? text : u"", color, 0, align, 0, 0);
}

CExcelTableMng* SectionTable(ENUM_EXCELTEXTTABLETYPE type)
{
    return GetExcelTextTableFromType(type, nullptr);
}

int SectionCell(CExcelTableMng* table, int row, int col, int def = -1)
{
    int value = def;
    if (table && row >= 0) table->Get(row, col, value, def);
    return value;
}

int SectionFind(CExcelTableMng* table, int col, int key)
{
    return table ? table->FindLn(col, key) : -1;
}

// A cell of the item's row in its own data table (row by column 1); `def` without one.
int SectionItemCell(DWORD id, int col, int def = -1)
{
    CExcelTableMng* table = GetItemTableByItemID(static_cast<int>(id));
    return SectionCell(table, SectionFind(table, 1, static_cast<int>(id)), col, def);
}

bool SectionHasItemRow(DWORD id)
{
    return SectionFind(GetItemTableByItemID(static_cast<int>(id)), 1, static_cast<int>(id)) >= 0;
}

// The parameters of an effect from the effect table.
using SSectionEffect = SSubEffectParams;

bool SectionEffect(int effectID, SSectionEffect& out)
{
    return effectID != -1 && ReadSubEffectParams(effectID, out);
}

float SectionValue(const SSectionEffect& e, int level, int point, int index, int effectID, int refine, DWORD id)
{
    return CalculateEffectValue(e.c1, level, static_cast<signed char>(point), e.c3, e.c4, e.c5, index, effectID,
                                static_cast<unsigned char>(refine), id);
}

float SectionPlainValue(const SSectionEffect& e, int level, int point = 0)
{
    return SectionValue(e, level, point, 0, 0, 0, 0);
}

// The effect text row of an effect; -1 without one.
int SectionTextRow(int effectID)
{
    return SectionFind(SectionTable(ETT_EFFECT_TOOLTIPS), 0, effectID);
}

u16string SectionEffectText(int textRow, float value)
{
    CKVStringW text;
    FormatEffectAttribText(SectionTable(ETT_EFFECT_TOOLTIPS), textRow, value, text);
    return text.GetString() ? text.GetString() : u"";
}

// The plain-value line of an effect and level; false without its rows.
bool SectionPlainLine(int effectID, int level, u16string& line)
{
    SSectionEffect e;
    const int textRow = SectionTextRow(effectID);
    if (!SectionEffect(effectID, e) || textRow < 0) return false;
    line = SectionEffectText(textRow, SectionPlainValue(e, level));
    return true;
}

int SectionRefine(const SPDItem* item)
{
    return item->m_byFlag[2];
}

// XuanTian and magic-treasure blocks: the slot-24 effect, the star mark and colour masks and
// the two refine counts.
int SectionOverrideEffect(const SPDItem* item)
{
    return item->m_nTreasure[0];
}
DWORD SectionStarMask(const SPDItem* item)
{
    return static_cast<DWORD>(item->m_nTreasure[2]);
}
DWORD SectionColorMask(const SPDItem* item)
{
    return static_cast<DWORD>(item->m_nTreasure[3]);
}

DWORD SectionPlusColor(const SPDItem* item, int slot)
{
    return item->m_nEffectRate[slot] >= kSectionExtraNormal ? SectionColors().Normal : SectionColors().EffectPlus;
}

bool SectionIsBodyguard(DWORD id)
{
    return (id >= 440592 && id <= 440689) || (id >= 440693 && id <= 440700) || (id >= 442100 && id <= 442544);
}

// "未附加" when the jewelry record's word is 0.
void SectionJewelryEmpty(UI_ITEM_TOOTIPS_DESC* desc, uint32_t word)
{
    if (word == 0)
        SectionLine(desc, CaptionText(kCaptionTipNotAdded, u"未附加"), 0xFF000000u | (53u << 16) | (193u << 8) | 162u,
                    0);
}

// The children that the item's sockets hold (at most six); false when none is valid.
bool SectionChildren(const SPDItem* item, const SPDItem* children[SPDItem::MAX_INLAID],
                     DWORD masks[SPDItem::MAX_INLAID])
{
    bool any = false;
    for (int k = 0; k < SPDItem::MAX_INLAID; ++k)
    {
        const SPDItem* child = item->GetInlaidItem(k);
        children[k] = IsSPDItemValid(child) ? child : nullptr;
        masks[k] = children[k] ? children[k]->GetEffectFlag() : 0;
        any = any || children[k];
    }
    return any;
}

// The effect of a stone's slot 16-23 through its group and column byte; -1 without one.
int SectionStoneEffect(const SPDItem* stone, int slot)
{
    const int group = SectionItemCell(stone->GetExcelID(), 72 + 2 * (slot - 16));
    if (group == -1 || group == 0) return -1;
    CExcelTableMng* table = SectionTable(ETT_EFFECT_GROUP_EX);
    return SectionCell(table, SectionFind(table, 0, group), stone->m_byAffixGroupSlot[slot - 16]);
}

const int32_t* SectionJewelryRange(int piece)
{
    const int32_t* ranges[6] = {gFormulaParaSet.JewelrySetsIDRange1, gFormulaParaSet.JewelrySetsIDRange2,
                                gFormulaParaSet.JewelrySetsIDRange3, gFormulaParaSet.JewelrySetsIDRange4,
                                gFormulaParaSet.JewelrySetsIDRange5, gFormulaParaSet.JewelrySetsIDRange6};
    return ranges[piece];
}

const int32_t* SectionJewelryProp(int piece)
{
    const int32_t* props[6] = {gFormulaParaSet.JewelrySetsSuiteProp1, gFormulaParaSet.JewelrySetsSuiteProp2,
                               gFormulaParaSet.JewelrySetsSuiteProp3, gFormulaParaSet.JewelrySetsSuiteProp4,
                               gFormulaParaSet.JewelrySetsSuiteProp5, gFormulaParaSet.JewelrySetsSuiteProp6};
    return props[piece];
}
}  // namespace

void AddItemTipsAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value)
{
    if (!item || !desc) return;
    const DWORD id = item->GetExcelID();
    if ((IsZhanHunItem(id) || IsStampItem(id) || IsScrollItem(id) || FuMoShu(id) || IsNewItemUseEffectEx(id)) &&
        !IsFaBao(id))
    {
        AddItemTipsUseEffects(item, desc, flags, value);
        return;
    }
    if (!SectionHasItemRow(id)) return;
    const int wearType = SectionItemCell(id, 36);
    if (wearType == -1 || (wearType >= 4 && wearType <= 7)) return;
    const SConfigUI& colors = SectionColors();
    const bool gemPrefix = GetUIItemTypeByID(static_cast<int>(id)) == 3 && SectionItemCell(id, 28) == 0;
    const bool treasure = IsXuanTian(id) || IsFaBao(id);
    const bool unfiltered = IsStampItem(id) || FuMoShu(id);
    const bool secondLevels = IsStampItem(id) || treasure || IsJiangHun(id);
    const bool multi = IsDoubleOrMoreAttGem(id);
    const auto refineLine = [&](int count)
    {
        SectionLine(desc, FormatCheckedW(CaptionText(kCaptionTipRefines, u"精炼次数：%d"), {FmtInt(count)}).c_str(),
                    colors.EffectXTian);
    };
    if (treasure && item->m_nTreasurePair[0] > 0) refineLine(item->m_nTreasurePair[0]);
    const DWORD mask = item->GetEffectFlag();
    for (int i = 0; i < SPDItem::MAX_EFFECT; ++i)
    {
        if (i == 15 && treasure && item->m_nTreasurePair[1] > 0) refineLine(item->m_nTreasurePair[1]);
        if (!((mask >> i) & 1u)) continue;
        if (!unfiltered && (flags & 0x10))
        {
            const int last = multi ? 16 : value;
            if (i > last) break;
            if (i != value && !(multi && i == 16)) continue;
        }
        int effectID = item->m_nEffectID[i];
        if (i == 24 && treasure && SectionOverrideEffect(item) != -1) effectID = SectionOverrideEffect(item);
        SSectionEffect e;
        if (!SectionEffect(effectID, e)) continue;
        const int level = secondLevels ? item->m_nScrollValue[i] : item->m_nEffectLevel[i];
        const int point = item->m_cEffectSeed[i];
        float v = 0.0f;
        if (SectionIsBodyguard(id))
        {
            const int stars = static_cast<int>(item->m_dwHousecarl[11]);
            v = stars == 0
                    ? SectionPlainValue(e, level, point)
                    : CalculateEffectValueEx(e.c1, level, static_cast<signed char>(point), e.c3, e.c4, e.c5, stars);
        }
        else
            v = SectionValue(e, level, point, i, effectID, SectionRefine(item), id);
        const int textRow = SectionTextRow(effectID);
        if (textRow < 0 || v < kSectionLowestValue) continue;
        item->m_fEffectValue[i] = v;
        u16string line = SectionEffectText(textRow, v);
        if (gemPrefix && i <= 3 && !(flags & 0x10))
            line = u16string(Quillet_GetStringW(34695u + static_cast<uint32_t>(i))) + line;
        if (IsXuanTian(id) && ((SectionStarMask(item) >> i) & 1u)) line += u"\t★";
        if (treasure)
        {
            if (i == 24) SectionLine(desc, line.c_str(), colors.EffectXTian);
            DWORD color = SectionPlusColor(item, i);
            if ((SectionColorMask(item) >> i) & 1u) color = i >= 16 ? colors.EffectXTian_E : colors.EffectXTian_b;
            SectionLine(desc, line.c_str(), color);
        }
        else if (IsSoldierJewerlySet(id))
        {
            SJewelrySets_Appends record;
            record.Clear();
            item->GetJewelrySetsAppends(record);
            if (i == 0)
            {
                SectionLine(desc, line.c_str(), SectionPlusColor(item, i));
                desc->AddLine(20);
            }
            else if (i == 16)
            {
                SectionLine(desc, line.c_str(), colors.EffectPlus);
                continue;
            }
            else if (i == 17)
            {
                SectionJewelryEmpty(desc, record.dwValue[0]);
                SectionLine(desc, line.c_str(), colors.EffectPlus);
                continue;
            }
            SectionJewelryEmpty(desc, record.dwValue[0]);
            SectionJewelryEmpty(desc, record.dwValue[2]);
        }
        else if (IsJiangHun(id))
        {
            DWORD color = colors.Normal;
            if (i >= 16)
            {
                const CPlayerData* data = CPlayerData::GetPlayerData();
                const bool active = data && data->GetEquipShowSwitch() == 1 && item->GetConstCurPos().nPanel == 3;
                color = active ? colors.JianHunEffect : colors.SuitLack;
            }
            SectionLine(desc, line.c_str(), color);
        }
        else if (IsZhanHunItem(id))
            SectionLine(desc, line.c_str(), i < 8 ? colors.Normal : colors.EffectPlus);
        else
            SectionLine(desc, line.c_str(), SectionPlusColor(item, i));
    }
    if (item->IsGameshopItem())
    {
        CExcelTableMng* table = SectionTable(ETT_PROP_SALE);
        const int row = SectionFind(table, 1, static_cast<int>(id));
        if (row < 0) return;
        if (SectionCell(table, row, 13, 0) != 0) SectionLine(desc, Quillet_GetStringW(35278), colors.Price);
    }
    if (IsBingHun(id)) AddItemTipsSoldierSoulSuit(item, desc);
    if (item->IsSoldiersoulSets()) AddItemTipsJewelrySets(item, desc);
}

void AddItemTipsUseEffects(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc, int flags, int value)
{
    if (!item || !desc) return;
    const DWORD id = item->GetExcelID();
    if (!SectionHasItemRow(id)) return;
    const int wearType = SectionItemCell(id, 36);
    if (wearType == -1 || (wearType >= 4 && wearType <= 7)) return;
    const SConfigUI& colors = SectionColors();
    const bool unfiltered = IsStampItem(id) || FuMoShu(id);
    const bool newUse = IsNewItemUseEffectEx(id);
    const DWORD mask = item->GetEffectFlag();
    for (int i = 0; i < SPDItem::MAX_EFFECT; ++i)
    {
        if (!((mask >> i) & 1u)) continue;
        if (!unfiltered && (flags & 0x10))
        {
            if (i > value) break;
            if (i != value) continue;
        }
        const int effectID = item->m_nEffectID[i];
        SSectionEffect e;
        if (!SectionEffect(effectID, e)) continue;
        const int level = i > 15 ? item->m_nScrollValue[i] : item->m_nEffectLevel[i];
        const float v = SectionValue(e, level, item->m_cEffectSeed[i], i, effectID, SectionRefine(item), id);
        const int textRow = SectionTextRow(effectID);
        if (textRow < 0) continue;
        DWORD color = colors.EffectPlus;
        if (item->m_nEffectRate[i] >= kSectionExtraNormal)
            color = colors.Normal;
        else if (newUse)
            color = id >= 431662 && id <= 431691 ? colors.EffectXTian_E : colors.EffectEX;
        SectionLine(desc, SectionEffectText(textRow, v).c_str(), color);
    }
}

void AddItemTipsStarSoulValue(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item || !desc || item->GetType() != 8) return;
    const auto id = static_cast<int32_t>(item->GetExcelID());
    for (int32_t exp : gFormulaParaSet.ExpStarExecelId)
        if (exp == id) return;
    for (int i = 0; i < 14; ++i)
        if (gFormulaParaSet.WhiteRandItem[i] == id) return;
    CExcelTableMng* table = SectionTable(ETT_XINGHUN_UPDATE);
    const int row = SectionFind(table, 0, id);
    if (row < 0) return;
    SKVXingHunInfo info;
    item->GetXingHunInfo(info);
    const u16string line =
        u"  " + FormatCheckedW(CaptionText(kCaptionTipStarSoul, u"星魂值: %d/%d"),
                               {FmtInt(static_cast<int32_t>(info.dwValue[0])), FmtInt(SectionCell(table, row, 2, 0))});
    SectionLine(desc, line.c_str(), SectionColors().Normal, 0);
}

float SumGemEffect(const SPDItem* gem, DWORD& mask, int effectID, int checkIndex, int mode)
{
    float sum = 0.0f;
    if (!gem) return sum;
    SSectionEffect e;
    if (!SectionEffect(effectID, e)) return sum;
    for (int i = 0; i < 8; ++i)
    {
        if (checkIndex >= 0)
        {
            if (i > checkIndex) break;
            if (i != checkIndex) continue;
        }
        if (!((mask >> i) & 1u)) continue;
        if (SectionItemCell(gem->GetExcelID(), 56 + 2 * i) != effectID) continue;
        float v = SectionValue(e, SectionItemCell(gem->GetExcelID(), 57 + 2 * i, 0), gem->m_cEffectSeed[i], 16 + i,
                               effectID, SectionRefine(gem), gem->GetExcelID());
        if (mode == 1) v -= 1.0f;
        sum += v;
        mask &= ~(1u << i);
    }
    return sum;
}

void AddItemTipsGemAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item || !desc || item->GetMaxStoneNun() <= 0) return;
    const SPDItem* gems[SPDItem::MAX_INLAID];
    DWORD masks[SPDItem::MAX_INLAID];
    if (!SectionChildren(item, gems, masks)) return;
    const int check = GetGemEffectCheckIndex(static_cast<int>(item->GetExcelID()));
    int slots = 8;
    for (int k = 0; k < SPDItem::MAX_INLAID; ++k)
    {
        const SPDItem* gem = gems[k];
        if (!gem || masks[k] == 0) continue;
        const DWORD gemID = gem->GetExcelID();
        const bool multi = IsDoubleOrMoreAttGem(gemID);
        if (multi) slots = 32;
        for (int i = 0; i < slots; ++i)
        {
            if (!((masks[k] >> i) & 1u)) continue;
            if (!multi)
            {
                if (i > check) break;
                if (i != check) continue;
            }
            else
            {
                if (i > 16) break;
                if (i != check && i != 16) continue;
            }
            int effectID = -1, level = 0;
            if (i < 8)
            {
                effectID = SectionItemCell(gemID, 56 + 2 * i);
                level = SectionItemCell(gemID, 57 + 2 * i, 0);
            }
            else if (!multi || i < 16)
                continue;
            else
            {
                effectID = gem->m_nEffectID[i];
                level = gem->m_nEffectLevel[i];
            }
            SSectionEffect e;
            if (!SectionEffect(effectID, e)) continue;
            float v = multi ? SectionValue(e, level, gem->m_cEffectSeed[i], i, effectID, SectionRefine(gem), gemID)
                            : SectionPlainValue(e, level, gem->m_cEffectSeed[i]);
            const int textRow = SectionTextRow(effectID);
            if (textRow < 0) continue;
            const int mode = SectionCell(SectionTable(ETT_EFFECT_TOOLTIPS), textRow, 3);
            for (int j = k + 1; j < SPDItem::MAX_INLAID; ++j)
                v += SumGemEffect(gems[j], masks[j], effectID, check, mode);
            SectionLine(desc, SectionEffectText(textRow, v).c_str(), SectionColors().EffectBeset);
        }
    }
}

int IsSameGemKind(const SPDItem* stone, DWORD otherID)
{
    if (!stone) return 0;
    if (stone->GetExcelID() == otherID) return 1;
    CExcelTableMng* table = SectionTable(ETT_GEM);
    const int own = SectionFind(table, 1, static_cast<int>(stone->GetExcelID()));
    if (own < 0) return 0;
    const int other = SectionFind(table, 1, static_cast<int>(otherID));
    const int otherKind = SectionCell(table, other, 4);
    if (other < 0 || otherKind == -1) return -1;
    return SectionCell(table, own, 4) == otherKind ? 1 : 0;
}

float SumScrollGemEffect(const SPDItem* stone, DWORD& mask, int effectID, int slot, int mode)
{
    float sum = 0.0f;
    SSectionEffect e;
    if (!stone || !SectionEffect(effectID, e)) return sum;
    for (int i = 16; i <= 23; ++i)
    {
        if (slot >= 16 && i != slot) continue;
        if (!((mask >> i) & 1u)) continue;
        if (SectionStoneEffect(stone, i) != effectID) continue;
        float v = SectionValue(e, stone->m_nEffectLevel[i], stone->m_cEffectSeed[i], i, effectID, SectionRefine(stone),
                               stone->GetExcelID());
        if (mode == 1) v -= 1.0f;
        sum += v;
        mask &= ~(1u << i);
    }
    return sum;
}

void AddItemTipsScrollGemAttribs(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item || !desc) return;
    const DWORD id = item->GetExcelID();
    const CNUIEquipStilettoDlg* sockets = CNUIEquipStilettoDlg::GetInstance();
    const bool scroll = IsScrollItem(id) != 0;
    if (!scroll && !(sockets && sockets->IsGemListed(id))) return;
    if (item->GetMaxStoneNun() <= 0) return;
    const SPDItem* stones[SPDItem::MAX_INLAID];
    DWORD masks[SPDItem::MAX_INLAID];
    if (!SectionChildren(item, stones, masks)) return;
    int counts[SPDItem::MAX_INLAID];
    for (int k = 0; k < SPDItem::MAX_INLAID; ++k)
    {
        counts[k] = 1;
        if (!scroll || !stones[k]) continue;
        for (int j = 0; j < SPDItem::MAX_INLAID; ++j)
            if (j != k && stones[j]) counts[k] += IsSameGemKind(stones[k], stones[j]->GetExcelID());
    }
    const SConfigUI& colors = SectionColors();
    for (int k = 0; k < SPDItem::MAX_INLAID; ++k)
    {
        const SPDItem* stone = stones[k];
        if (!stone || masks[k] == 0) continue;
        const bool enchant = FuMoShu(stone->GetExcelID()) != 0;
        for (int i = 16; i <= 23; ++i)
        {
            if (!((masks[k] >> i) & 1u)) continue;
            int level = stone->m_nEffectLevel[i];
            if (enchant || level < 1) level = stone->m_nScrollValue[i];
            const int effectID = SectionStoneEffect(stone, i);
            SSectionEffect e;
            if (!SectionEffect(effectID, e)) continue;
            float v = SectionPlainValue(e, level, stone->m_cEffectSeed[i]);
            const int textRow = SectionTextRow(effectID);
            if (textRow < 0) continue;
            const int mode = SectionCell(SectionTable(ETT_EFFECT_TOOLTIPS), textRow, 3);
            if (!enchant && counts[k] != 1) v *= ResDownValue(counts[k]);
            for (int j = k + 1; j < SPDItem::MAX_INLAID; ++j)
                if (stones[j])
                    v += SumScrollGemEffect(stones[j], masks[j], effectID, i, mode) * ResDownValue(counts[j]);
            SectionLine(desc, SectionEffectText(textRow, v).c_str(), enchant ? colors.EffectFMS : colors.EffectBeset);
        }
    }
}

void AddItemTipsSuit(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item || !desc || !item->IsSuitEquip()) return;
    CExcelTableMng* table = SectionTable(ETT_SUIT_ITEM_INFO);
    const int row = SectionFind(table, 0, item->GetSuitID());
    if (row < 0) return;
    const SConfigUI& colors = SectionColors();
    const int extraID = SectionCell(table, row, 34);
    const int extraState = extraID != -1 ? GetSuitMemberState(extraID, nullptr) : 0;
    const int minSubLevel = SectionCell(table, row, 35, 0);
    const bool allOrNothing = SectionCell(table, row, 36, 0) != 0;
    struct SMember
    {
        const char16_t* name;
        int state;
    };
    SMember members[8];
    int memberCount = 0;
    int effects[8][2];
    int effectCount = 0;
    bool allWorn = true;
    for (int k = 0; k < 8; ++k)
    {
        const int memberID = SectionCell(table, row, 2 + 4 * k);
        if (memberID == -1) break;
        SPDItem found;
        int state = GetSuitMemberState(memberID, &found);
        if (state == 0 && (found.GetSonLevel() < minSubLevel || extraState != 0)) state = 1;
        if (state == 0)
        {
            effects[effectCount][0] = SectionCell(table, row, 4 + 4 * k);
            effects[effectCount][1] = SectionCell(table, row, 5 + 4 * k, 0);
            ++effectCount;
        }
        else
            allWorn = false;
        const int nameText = SectionCell(table, row, 3 + 4 * k);
        members[memberCount++] = {nameText > 0 ? Quillet_GetStringW(static_cast<uint32_t>(nameText)) : u"", state};
    }
    int shown = 0;
    if (!allOrNothing)
        shown = allWorn ? effectCount : (effectCount > 0 ? effectCount - 1 : 0);
    else
        shown = allWorn ? effectCount : 0;
    for (int j = 0; j < shown; ++j)
    {
        u16string line;
        if (SectionPlainLine(effects[j][0], effects[j][1], line)) SectionLine(desc, line.c_str(), colors.EffectSuit);
    }
    desc->SetLastLineGap(10);
    const int nameText = SectionCell(table, row, 1);
    SectionLine(desc, nameText > 0 ? Quillet_GetStringW(static_cast<uint32_t>(nameText)) : u"", colors.Normal);
    for (int k = 0; k < memberCount; ++k)
    {
        DWORD color = members[k].state == 0   ? colors.SuitUsing
                      : members[k].state == 1 ? colors.SuitHold
                                              : colors.SuitLack;
        if (allOrNothing && !allWorn && members[k].state == 0) color = colors.SuitHold;
        SectionLine(desc, members[k].name, color);
    }
}

void AddItemTipsSoldierSoulSuit(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item || !desc) return;
    const int suit = GetSoldierSoulSuitByID(static_cast<int>(item->GetExcelID()));
    int effects[3] = {0, 0, 0};
    if (CExcelTableMng* suits = SectionTable(ETT_SOLDIER_SOUL_SUIT))
        for (DWORD r = 0; r < suits->GetNumItems(); ++r)
            if (SectionCell(suits, static_cast<int>(r), 1) == suit)
                for (int e = 0; e < 3; ++e) effects[e] = SectionCell(suits, static_cast<int>(r), 2 + e, 0);
    int texts[3] = {0, 0, 0};
    if (CExcelTableMng* levels = SectionTable(ETT_JINGLIAN_JINGJIE))
        for (DWORD r = 0; r < levels->GetNumItems(); ++r)
        {
            const int key = SectionCell(levels, static_cast<int>(r), 0);
            for (int e = 0; e < 3; ++e)
                if (key == effects[e]) texts[e] = SectionCell(levels, static_cast<int>(r), 12, 0);
        }
    int count = 0;
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        for (int x = 0; x <= 10; ++x)
            if (const SPDItem* worn = data->GetPDItem(37, x, 0))
                if (GetSoldierSoulSuitByID(static_cast<int>(worn->GetExcelID())) == suit) ++count;
    const SConfigUI& colors = SectionColors();
    static constexpr uint32_t kPairTexts[3] = {54986, 54987, 54988};
    for (int p = 0; p < 3; ++p)
    {
        const DWORD color = count >= 2 * (p + 1) ? colors.EffectSuit : colors.Lasting;
        SectionLine(desc, Quillet_GetStringW(kPairTexts[p]), color);
        SectionLine(desc, texts[p] > 0 ? Quillet_GetStringW(static_cast<uint32_t>(texts[p])) : u"", color);
    }
}

void AddItemTipsJewelrySets(SPDItem* item, UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!item || !desc || !item->IsSoldiersoulSets()) return;
    SJewelrySets_Appends record;
    record.Clear();
    item->GetJewelrySetsAppends(record);
    if (record.nValue[1] == 0) return;
    constexpr int32_t kJewelryRangeLimit = 100000;  // a wider range is a broken parameter
    int counted = 0;
    for (int p = 0; p < 6; ++p)
    {
        const int32_t* range = SectionJewelryRange(p);
        if (range[0] == -1 || range[1] < range[0] || range[1] - range[0] > kJewelryRangeLimit) continue;
        for (int32_t id = range[0]; id <= range[1]; ++id)
            if (GetSuitMemberState(id, nullptr) == 0)
            {
                ++counted;
                break;
            }
    }
    const SConfigUI& colors = SectionColors();
    SectionLine(desc, u" ", colors.Normal, 0);
    SectionLine(desc, CaptionText(kCaptionTipSoulSuit, u"兵魂套套装属性:"), colors.Normal, 0);
    const DWORD color = counted < 6 ? colors.Lasting : colors.EffectSuit;
    for (int p = 0; p < 6; ++p)
    {
        const int32_t* prop = SectionJewelryProp(p);
        u16string line;
        if (SectionPlainLine(prop[0], prop[1], line)) SectionLine(desc, line.c_str(), color);
    }
}
