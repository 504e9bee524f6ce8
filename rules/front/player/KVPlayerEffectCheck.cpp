// A player's checks of its sub-effects against the items that give them, the deferred socket
// effects while dead, the corrections of item effect values on entering the game, and the
// general's soul.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kEffectCheckSource = "KVPlayer";
constexpr DWORD kEffectCheckWarn = 0x50010000u;
constexpr DWORD kEffectCheckIntervalMs = 5000;
constexpr int kEquipPanel = 3;
constexpr int kSoulPanel = 37;
constexpr int kJiangHunColumn = 15;
constexpr int kJiangHunMission = 20200909;
constexpr WORD kJiangHunEndPack = 13258;
constexpr int kJiangHunNotice = 176;
constexpr int kEffectCorrectTable = 75;

// The equipment columns of panel 3 that give sub-effects.
constexpr int kEffectEquipColumns[] = {0, 1, 2, 3, 4, 11, 5, 12, 6, 7, 8, 10};

bool IsCheckedEquipType(int uiType)
{
    return (uiType >= 9 && uiType <= 16) || uiType == 18 || (uiType >= 33 && uiType <= 39);
}

// Any listed object of the ID.
CKVObject* EffectCasterObject(int id)
{
    if (!gpKVObjList || id < 0 || static_cast<DWORD>(id) >= gpKVObjList->GetMaxMaxKvObjs()) return nullptr;
    CKVObject* object = gpKVObjList->GetByID(id);
    return object && object->ID() == id ? object : nullptr;
}

// Sets the slot's level, the item's stored value of it and the calculated value.
void FixItemEffect(CKVItem* item, int slot, int level, float value)
{
    SKVSubEffect* effect = item->GetItemEffect(slot);
    if (!effect) return;
    item->SetEffectParam(slot, level);
    effect->nParam = level;
    effect->fValue = value;
}

// The first slot of one of the types above 3000 becomes (L + 5) x 46 with L x 0.03 + 1.15.
bool FixOverLevel(CKVItem* item, std::initializer_list<int> types)
{
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        const SKVSubEffect* effect = item->GetItemEffect(slot);
        if (!effect) continue;
        const int type = effect->nEffectType;
        if (std::find(types.begin(), types.end(), type) == types.end() || effect->nParam <= 3000) continue;
        const int level = slot <= 16 ? item->GetCurrentLevel() : item->GetOldLevel();
        FixItemEffect(item, slot, (level + 5) * 46, static_cast<float>(level) * 0.03f + 1.15f);
        return true;
    }
    return false;
}

struct SEffectLimit
{
    int type;
    int above;
    int value;
};

// Every slot of a listed type above its limit takes the limit's value.
bool FixEffectLimits(CKVItem* item, std::initializer_list<SEffectLimit> limits)
{
    bool changed = false;
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        const SKVSubEffect* effect = item->GetItemEffect(slot);
        if (!effect) continue;
        for (const SEffectLimit& limit : limits)
        {
            if (effect->nEffectType != limit.type || effect->nParam <= limit.above) continue;
            FixItemEffect(item, slot, limit.value, 1.35f);
            changed = true;
            break;
        }
    }
    return changed;
}

// The limits of the bag and depot items by Excel ID; false when none apply.
bool FixStoredItem(CKVItem* item)
{
    const int id = item->GetInt(3);
    if (id >= 7199940 && id <= 7199999) return FixEffectLimits(item, {{180, 210, 204}, {181, 210, 204}});
    if (id >= 443560 && id <= 443569)
        return FixEffectLimits(item, {{142, 50, 35}, {180, 50, 40}, {181, 50, 40}, {500, 200, 199}, {528, 200, 199}});
    if (id >= 431662 && id <= 431691)
        return FixEffectLimits(item, {{500, 110, 95},
                                      {180, 110, 95},
                                      {181, 110, 95},
                                      {138, 360, 350},
                                      {139, 830, 820},
                                      {92, 830, 820},
                                      {528, 200, 139}});
    return false;
}

CKVAttributeMission* FindMissionRecord(CKVPlayer::MissionList& list, int missionID)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        CKVAttributeMission& mission = list.GetNext(pos);
        if (mission.GetID() == missionID) return &mission;
    }
    return nullptr;
}
}  // namespace

bool CKVPlayer::TakeEffectCheckTurn(bool force)
{
    const DWORD now = GetTickCount();
    if (!force && m_bEffectChecked && now - m_dwLastEffectCheck < kEffectCheckIntervalMs) return false;
    m_dwLastEffectCheck = now;
    m_bEffectChecked = true;
    return true;
}

void CKVPlayer::SafeCheckPersonAllSubEffect()
{
    if (!TakeEffectCheckTurn(false)) return;
    std::vector<const CKVItem*> placed;
    for (int column : kEffectEquipColumns)
        if (const CKVItem* item = CKVOperatorMng::GetItemByPanelPos(this, kEquipPanel, column, 0))
            if (item->GetInt(108) == kEquipPanel && item->GetInt(39) == column && item->GetInt(40) == 0)
                placed.push_back(item);
    for (int column = 0; column <= 22; column += 2)
        if (const CKVItem* item = CKVOperatorMng::GetItemByPanelPos(this, kSoulPanel, column, 0))
            if (item->GetInt(108) == kSoulPanel && item->GetInt(39) == column && item->GetInt(40) == 0)
                placed.push_back(item);

    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    for (SKVPersonSubEffect& record : GetPersonSubEffectList())
    {
        if (record.nMode == -1 || record.nCasterID == -1) continue;
        CKVObject* caster = EffectCasterObject(record.nCasterID);
        if (!caster)
        {
            OutputWarning(kEffectCheckWarn, kEffectCheckSource, __LINE__,
                          "发现该玩家(%d)的这条附加属性很可能是因为穿戴了不属于自己的装备所致！", IDGlobal());
        }
        else
        {
            if (caster->GetType() != KV_TYPE_ITEM) continue;
            const CKVItem* item = static_cast<const CKVItem*>(caster);
            if (!IsCheckedEquipType(GetUIItemTypeByID(item->GetInt(3)))) continue;
            if (std::find(placed.begin(), placed.end(), item) != placed.end()) continue;
            if (IsBingHun(static_cast<DWORD>(item->GetInt(3)))) continue;
        }
        OutputWarning(kEffectCheckWarn, kEffectCheckSource, __LINE__,
                      "发现该玩家(%d)有一条异常的附加属性，将会被撤销掉！", IDGlobal());
        if (effects) effects->UnDoEffect(nullptr, this, &record, 1);
        DelPersonSubEffect(&record);
    }
}

void CKVPlayer::SafeCheckPersonSingleSubEffect(SKVPersonSubEffect* record)
{
    if (!record || record->nMode == -1) return;
    TakeEffectCheckTurn(true);
    if (record->nSource < 5 || record->nSource > 11) return;
    CKVObject* caster = EffectCasterObject(record->nCasterID);
    if (!caster) return;
    const int holderPanel = record->byItemPlace[0];
    const int holderColumn = record->byItemPlace[1];
    const int holderRow = record->byItemPlace[2];
    if (caster->GetType() == KV_TYPE_ITEM)
    {
        const CKVItem* item = static_cast<const CKVItem*>(caster);
        const auto kind = static_cast<DWORD>(item->GetInt(3));
        if (IsBingHun(kind) || IsTaoZhuangBaoShi(kind)) return;
        const CKVItem* checked = record->nSource == 9 ? CKVOperatorMng::GetItemByID(item->GetParent()) : item;
        if (checked)
        {
            const int owner = checked->GetParent();
            const int excelID = checked->GetInt(3);
            int panel = checked->GetInt(108);
            int column = checked->GetInt(39);
            int row = checked->GetInt(40);
            if (record->nSource == 6 && panel == 0)
            {
                panel = holderPanel;
                column = holderColumn;
                row = holderRow;
            }
            if (owner == ID() && panel == holderPanel && column == holderColumn && row == holderRow) return;
            OutputWarning(kEffectCheckWarn, kEffectCheckSource, __LINE__,
                          "发现该玩家(%d)的这条附加属性异常，产生这条附加属性的装备(%d,%d, %d)此刻不在当前位置(%d, %d, "
                          "%d, %d, %d)，以下为这条附加属性的信息：",
                          IDGlobal(), holderPanel, holderColumn, holderRow, owner, excelID, panel, column, row);
        }
    }
    const SKVSubEffect& e = record->sEffect;
    OutputWarning(kEffectCheckWarn, kEffectCheckSource, __LINE__,
                  "SourceEffect: %d\tIndex: %d\tUsage: %d\tIsCalcedValue: %d\tIsEquipEffect: %d\tEffectTime: "
                  "%0.1f\tEffectEffectType: %d\tReleaserID: %d\tSubEffectIndex: %d\tReleaserSkillID: "
                  "%d\tReleaserSkillDamageID: %d\tEffectId: %d\tLevel: %d\tRandSeed: %d\tFormulaID: %d\tPropType: "
                  "%d\tEffectType: %d\tEffectValueType: %d\tDesValue: %0.2f\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
                  record->nSource, record->cSlot, record->byApplied, record->byConverted, record->byItemPlace[3],
                  static_cast<double>(record->fRemainTime), record->nMode, record->nCasterID, record->cSlot,
                  record->nID[0], record->nID[1], e.nEffectID, e.nParam, e.cSeed, e.nValueKind, e.nEffectType,
                  e.nCompare[0], e.nCompare[1], static_cast<double>(e.fValue));
    OutputWarning(kEffectCheckWarn, kEffectCheckSource, __LINE__, "发现该玩家(%d)有一条异常的附加属性，将会被撤销掉！",
                  IDGlobal());
    if (CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng)
        effects->UnDoEffect(nullptr, this, record, 1);
    DelPersonSubEffect(record);
}

int CKVPlayer::AddPersonEquipBesetEffect(CKVItem* equip)
{
    if (!m_pExtension) return CKVPerson::AddPersonEquipBesetEffect(equip);
    std::vector<int32_t>& waiting = m_pExtension->DeferredBesetItems;
    if (IsDead())
    {
        if (equip) waiting.push_back(equip->ID());
        return 0;
    }
    const std::vector<int32_t> due = std::move(waiting);
    waiting.clear();
    for (int32_t id : due)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(id)) CKVPerson::AddPersonEquipBesetEffect(item);
    return CKVPerson::AddPersonEquipBesetEffect(equip);
}

void CKVPlayer::LogicEffect()
{
    bool changed = false;
    static constexpr int kPages[] = {1, 16, 17, 18};
    auto sendPages = [this]
    {
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
            for (int page : kPages) mng->SendUpdateItemInfoMsg(this, page, -1, -1, 1);
    };

    for (int column = 0; column <= 16; ++column)
    {
        CKVItem* equip = CKVOperatorMng::GetItemByPanelPos(this, kEquipPanel, column, 0);
        if (!equip) continue;
        changed |= FixOverLevel(equip, {80, 74});
        for (CKVItem* gem : ChildItems(*equip)) changed |= FixOverLevel(gem, {80});
    }

    for (int page : kPages)
    {
        CAutoPanel panel = GetItemPanel(page);
        if (!panel.get()) continue;
        for (CKVItem* item : ChildItems(*panel.get()))
        {
            const int id = item->GetInt(3);
            if ((id == 443561 || id == 443566) && FixEffectLimits(item, {{142, 50, 35}}))
            {
                changed = true;
                sendPages();
            }
        }
    }

    static constexpr int kStoredPanels[] = {12, 31, 9, 19, 20, 21, 33, 1, 16, 17, 18, 32, 26, 25, 34, 35, 37, 51};
    for (int number : kStoredPanels)
    {
        CAutoPanel panel = GetItemPanel(number);
        if (!panel.get()) continue;
        for (CKVItem* item : ChildItems(*panel.get()))
        {
            if (!FixStoredItem(item)) continue;
            changed = true;
            sendPages();
        }
    }

    DWORD keyCol = 0;
    CExcelTableMng* table =
        GetExcelTextTableFromType(static_cast<ENUM_EXCELTEXTTABLETYPE>(kEffectCorrectTable), &keyCol);
    const int row = table ? table->FindLn(static_cast<int>(keyCol), 138) : -1;
    for (int column = 0; row >= 0 && column <= 22; ++column)
    {
        CKVItem* soul = CKVOperatorMng::GetItemByPanelPos(this, kSoulPanel, column, 0);
        if (!soul || !IsBingHun(static_cast<DWORD>(soul->GetInt(3)))) continue;
        for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
        {
            const SKVSubEffect* effect = soul->GetItemEffect(slot);
            if (!effect || effect->nEffectType != 138 || effect->nParam <= 2000) continue;
            int value = 0;
            table->Get(row, 9, value, 0);
            FixItemEffect(soul, slot, value, static_cast<float>(value));
            changed = true;
            break;
        }
    }

    if (!changed) return;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->RefreshAllEquipEffect(this);
    DoPersonSubEffect(0.0f, -1.0f, -1.0f, 0);
}

void CKVPlayer::JiangHunLogic()
{
    if (!m_nJiangHunFlag) return;
    CKVAttributeMission* mission = FindMissionRecord(m_CurrentMissions, kJiangHunMission);
    if (!mission && !FindMissionRecord(m_FinishedMissions, kJiangHunMission)) return;
    const int value = std::max(0, (mission ? mission->GetValue() : -1) - gFormulaParaSet.JiangHun.DelJiangHunNum);
    if (mission) mission->SetValue(value);
    EditMissionValue(this, kJiangHunMission, value, -2, 0);
    if (value >= 1) return;
    m_nJiangHunFlag = 0;
    const int32_t zero = 0;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kJiangHunEndPack, 0xFFFF, 0xFFFF, 0xFFFF, &zero,
                                       sizeof(zero));
    m_nJiangHunEffectID = 0;
    m_nJiangHunEffectPos = 0;
    UpdateJiangHunEffect(false);
    CKVSubEffectNewMng::SendPropChangeMsg(kJiangHunNotice, GetActorCRID());
}

void CKVPlayer::UpdateJiangHunEffect(bool add)
{
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(this, kEquipPanel, kJiangHunColumn, 0);
    if (!item) return;
    if (add && m_nJiangHunFlag != 1) return;
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    for (int slot = 16; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        const SKVSubEffect* effect = item->GetItemEffect(slot);
        if (!effect) continue;
        if (!add)
        {
            SKVPersonSubEffect* record =
                GetPersonSubEffect(item->ID(), effect->nEffectID, effect->nParam, slot, -1, -1, 0, -1, -1, 0);
            if (!record) continue;
            if (effects)
                effects->UnDoEffect(this, this, record,
                                    record->sEffect.nEffectType >= 40 && record->sEffect.nEffectType <= 43 ? 0 : 1);
            DelPersonSubEffect(record);
            continue;
        }
        SKVPersonSubEffect record;
        record.nSource = 5;
        record.nCasterID = item->ID();
        record.cSlot = static_cast<int8_t>(slot);
        record.fRemainTime = -1.0f;
        record.nMode = 1;
        record.byItemPlace[0] = static_cast<uint8_t>(item->GetInt(108));
        record.byItemPlace[1] = static_cast<uint8_t>(item->GetInt(39));
        record.byItemPlace[2] = static_cast<uint8_t>(item->GetInt(40));
        record.sEffect = *effect;
        AddPersonSubEffect(&record);
    }
}
