// White (slots 0-7) and yellow (slots 16-23) attributes of XuanTian, FaBao and FuMoShu
// items: the extra effect of slot 24, re-rolls with the state they replace remembered,
// refines that raise the values and the refine progress (at most 3.0), and the refined
// display value.
#include <bit>

#include "base/math/TruncToInt.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/functions/KVFunc_AttrMultiplier.h"
#include "rules/functions/forge/KVFunc_FaBao.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

namespace
{
constexpr float kMaxRefineProgress = 3.0f;

// The refine-progress index of a slot: 0-15 the slot, 16-31 the slot - 8.
int WYAttrIndex(int slot)
{
    return slot < 16 ? slot : slot - 8;
}

// The slots of a refine: yellow 16-23, white 0 to 3 plus one per set bit 4-7 of attribute
// 66. false for another kind.
bool WYRefineRange(const CKVItem& item, int kind, int& first, int& last)
{
    if (kind == 1)
    {
        first = 16;
        last = 23;
        return true;
    }
    if (kind != 0) return false;
    first = 0;
    last = 3 + std::popcount((static_cast<uint32_t>(item.GetInt(66)) >> 4) & 0xFu);
    return true;
}

float WYFormulaValue(const SKVSubEffect& effect, int n)
{
    return CalculateEffectValue(effect.nValueKind, n, effect.cSeed, effect.fBaseValue, effect.fGrowthValue,
                                effect.nEffectType, 0, 0, 0, 0xFFFFFFFFu);
}

// Sets the slot's value and derives its parameter back from it by value kind, into the
// record and the item's parameter entry.
void SetWYValueAndParam(CKVItem& item, int slot, float value)
{
    SKVSubEffect* effect = item.GetItemEffect(slot);
    if (!effect) return;
    effect->fValue = value;
    int param = 0;
    switch (effect->nValueKind)
    {
        case 0:
        case 2:
            param = RoundFloatToInt(value / effect->fBaseValue);
            break;
        case 1:
        case 3:
        {
            const float g = static_cast<float>(effect->cSeed) * effect->fGrowthValue;
            param = RoundFloatToInt((value - g * 0.007874016f) / (g * 0.0003937008f + effect->fBaseValue));
            break;
        }
        case -1:
            param = RoundFloatToInt(value);
            break;
        default:
            return;
    }
    effect->nParam = param;
    item.SetEffectParam(slot, param);
}
}  // namespace

void CKVItem::DoXuanTianAttrEx(ENUM_SET_AD_EFFECT_TYPE type)
{
    const DWORD id = static_cast<DWORD>(GetInt(3));
    if (!FuMoShu(id) && !(type == SET_AD_EFFECT_RESTORE && (IsXuanTian(id) || IsFaBao(id)))) return;
    const int extraID = m_nWYMark[0];
    if (extraID == -1) return;
    constexpr int slot = 24;
    m_nEffectParam[slot] = 0;
    FillItemEffect(slot, extraID, 0, 0);
    SKVSubEffect* effect = GetItemEffect(slot);
    if (!effect || effect->nEffectID == -1) return;
    effect->cSeed = -120;
    CKVSubEffectNewMng::CalculateEffectValue(effect, slot, effect->nEffectID, m_byHeroStar, id, 1);
    SetSubEffectFlags(slot, 1);
    m_cEffectSeed[slot] = effect->cSeed;
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (mng && CKVSubEffectNewMng::IsItemAttrEffectSelf(effect->nEffectType))
        mng->UseItemEffect(this, slot, effect, 1, 0);
}

int CKVItem::ChangeWYAttr(int kind)
{
    int first = 0;
    int last = 0;
    if (!WYRefineRange(*this, kind, first, last)) return 0;
    msvc_srand(timeGetTime());
    const int slot = first + msvc_rand() % (last - first + 1);
    SKVSubEffect* effect = GetItemEffect(slot);
    if (!effect) return 0;
    SWhiteAndYellowAttr* wy = CreateWYAttrInfo();
    const int j = slot - first;
    if (wy->nChanged[kind][j])
    {
        // Back to the state before the previous roll.
        const int source = wy->nSrcSlot[kind][j];
        SetEffectParam(source, wy->nParam[kind][j]);
        if (SKVSubEffect* previous = GetItemEffect(source))
        {
            previous->nParam = wy->nParam[kind][j];
            previous->fValue = wy->fValue[kind][j];
        }
    }
    wy->nChanged[kind][j] = 1;
    wy->nSrcSlot[kind][j] = slot;
    wy->fValue[kind][j] = effect->fValue;
    wy->nParam[kind][j] = effect->nParam;
    float extra = 0.0f;
    SetWYValueAndParam(*this, slot, ReCalNew(this, slot, extra, 0));
    m_dwWYChange[0] |= 1u << slot;
    SetWYValue(0, WYAttrIndex(slot), 0.0f);
    return 1;
}

int CKVItem::REChangeWYAttrByJL()
{
    const uint32_t flags = static_cast<uint32_t>(GetInt(66));
    for (int slot = 0; slot < 24; ++slot)
    {
        if ((slot >= 8 && slot < 16) || !((flags >> slot) & 1u)) continue;
        if (!GetItemEffect(slot)) return 0;
        if (!((m_dwWYChange[0] >> slot) & 1u)) continue;
        float extra = 0.0f;
        SetWYValueAndParam(*this, slot, ReCalNew(this, slot, extra, 0));
        SetWYValue(0, WYAttrIndex(slot), extra);
    }
    return 1;
}

int CKVItem::ChangeWYAttrByJL(int kind, float)
{
    int first = 0;
    int last = 0;
    if (!WYRefineRange(*this, kind, first, last)) return 0;
    msvc_srand(timeGetTime());
    const DWORD id = static_cast<DWORD>(GetInt(3));
    for (int slot = first; slot <= last; ++slot)
    {
        SKVSubEffect* effect = GetItemEffect(slot);
        if (!effect)
        {
            ++m_nWYRefine[kind];
            return 0;
        }
        float coefficient = -1.0f;
        const int row = g_JingLianJingJieTable.FindLn(1, static_cast<int>(id));
        if (row >= 0) g_JingLianJingJieTable.GetFloatValue(row, 3, coefficient, -1.0f);
        float extra = 0.0f;
        float value = 0.0f;
        if (IsFaBao(id))
        {
            const float r = static_cast<float>(msvc_rand()) * 0.1f / 32767.0f;
            const float step = ReCalNewFaBao(this, slot, extra, 1, coefficient) * (r + 0.1f);
            value = effect->fValue <= 1.0f ? effect->fValue - step : effect->fValue + step;
        }
        else
        {
            value = ReCalNew(this, slot, extra, 1);
        }
        SetWYValueAndParam(*this, slot, value);
        m_dwWYChange[1] |= 1u << slot;
        const int attr = WYAttrIndex(slot);
        float progress = GetWYValue(1, attr);
        if (progress < kMaxRefineProgress) progress += extra;
        if (progress > kMaxRefineProgress) progress = kMaxRefineProgress;
        SetWYValue(1, attr, progress);
    }
    ++m_nWYRefine[kind];
    return 1;
}

int CKVItem::ChangeWYAttrByJL1(int kind, float value, int a, int b)
{
    int first = 0;
    int last = 0;
    if (!WYRefineRange(*this, kind, first, last)) return 0;
    msvc_srand(timeGetTime());
    const DWORD id = static_cast<DWORD>(GetInt(3));
    const bool faBao = IsFaBao(id) != 0;
    const bool book = FuMoShu(id) != 0;
    for (int slot = first; slot <= last; ++slot)
    {
        SKVSubEffect* effect = GetItemEffect(slot);
        if (!effect) return 0;
        const int attr = WYAttrIndex(slot);
        if (GetWYValue(1, attr) >= 2.0f && !faBao) return 1;
        float next = effect->fValue;
        if (faBao)
            next = ReCalNewFaBao1(this, slot, value, 1, 0, 0);
        else if (book)
            next = ReCalNewFaBao1(this, slot, value, 1, a, b);
        SetWYValueAndParam(*this, slot, next);
        if (book) m_dwWYChange[1] |= 1u << slot;
        if (faBao) SetWYValue(1, attr, value);
    }
    return 1;
}

void CKVItem::ReSetXuanTianFlage(int slot)
{
    if (slot < 16 || slot > 23) return;
    SWhiteAndYellowAttr* wy = CreateWYAttrInfo();
    m_dwWYChange[0] &= ~(1u << slot);
    const int j = slot - 16;
    if (wy->nChanged[1][j])
    {
        wy->nChanged[1][j] = 0;
        wy->nSrcSlot[1][j] = -1;
        wy->fValue[1][j] = 0.0f;
        wy->nParam[1][j] = 0;
    }
    SetWYValue(0, WYAttrIndex(slot), 0.0f);
    DealReSetXuanTianFlage2(slot);
}

void CKVItem::DealReSetXuanTianFlage2(int slot)
{
    if (!ValidSlot(slot) || !((m_dwWYChange[1] >> slot) & 1u)) return;
    const SKVSubEffect* effect = GetItemEffect(slot);
    if (!effect) return;
    int kind = -1;
    float display = 0.0f;
    if (!EffectTooltipDisplay(*effect, WYFormulaValue(*effect, effect->nParam), false, kind, display)) return;
    const float f = GetWYValue(1, WYAttrIndex(slot)) + 1.0f;
    SetWYValueAndParam(*this, slot, EffectValueFromDisplay(kind, display, f));
}

int CKVItem::CheckMainSoldierSoul(CKVItem* item, int&, int, int slot) const
{
    if (!item) return 0;
    const DWORD id = static_cast<DWORD>(item->GetInt(3));
    if (item->GetWYRefine(0) >= 1) return IsXuanTian(id) ? 1 : 0;
    const SKVSubEffect* effect = item->GetItemEffect(slot);
    if (!effect) return 0;

    float value = 0.0f;
    const int row = g_EquipTable.FindLn(1, static_cast<int>(id));
    if (row >= 0)
    {
        int n = 0;
        if (slot < 8)
        {
            g_EquipTable.GetIntValue(row, 57 + 2 * slot, n, -1);
        }
        else if (slot >= 16 && slot < 24)
        {
            int group = -1;
            g_EquipTable.GetIntValue(row, 40 + 2 * slot, group, -1);
            const int groupRow = g_EffectGroupTable.FindLn(0, group);
            if (groupRow < 0) return 0;
            g_EffectGroupTable.GetIntValue(groupRow, 2 * item->GetAdEffectIndex(slot - 16) + 2, n, -1);
        }
        value = WYFormulaValue(*effect, n);
    }
    int kind = -1;
    float display = 0.0f;
    if (!EffectTooltipDisplay(*effect, value, true, kind, display)) return 1;
    if (slot >= 16) return TruncToInt32(display);

    const float own = item->GetWYValue(1, slot);
    float t = 0.0f;
    if (slot == 0)
        t = RandomFloatInRange(0.05f, 0.2f);
    else if (slot < 8)
        t = item->GetWYValue(1, 0) - own;
    else
        t = item->GetWYValue(1, 8) - own;
    t += own + 1.0f;
    if (t > kMaxRefineProgress) t = kMaxRefineProgress;
    if (t <= 0.0000001f) return TruncToInt32(display);
    const float extra = item->GetWYValue(0, slot);
    if (extra > 0.0f) t += extra;
    return TruncToInt32(EffectValueFromDisplay(kind, display, t));
}
