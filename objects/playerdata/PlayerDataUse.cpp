// Using items and skills, the drug and skill timing, eaten drugs and the quick-bar shortcuts
// of consumables.

#include <cfloat>
#include <cstring>

#include "base/time/GameClock.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/items/KvItemLookups.h"
#include "rules/records/SkillRows.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"

namespace
{
constexpr DWORD kUseNoID = 0xFFFFFFFFu;
constexpr int kUseBagPanels[] = {1, 16, 17, 18, 2, 32};

float UseNow()
{
    CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

CSceneObj* UsePlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

bool UseIn(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

bool IsSwitchSkillType(int type)
{
    return type == 1 || type == 7 || type == 8;
}

bool IsPlayerDead(CSceneObj* player)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    return unit && unit->GetBattleUnitLogic() == BUL_DEATH;
}

SPDItem* UseItemAt(const CPointerArray& list, DWORD i)
{
    return static_cast<SPDItem*>(list.GetPointer(i));
}

bool IsDrugOrGhostType(int type)
{
    return type == 1 || type == 7;
}
}  // namespace

int IsTransfItem(DWORD excelID)
{
    return (excelID > 443416 && excelID < 443425) || (excelID > 443512 && excelID <= 443515) ? 1 : 0;
}

int IsRepairItem(DWORD excelID)
{
    return excelID == 443438 ? 1 : 0;
}

void CPlayerData::UseRefusal(int code)
{
    if (code != 0) SetRollMessage(static_cast<uint16_t>(code), 0, -1, nullptr, 0);
}

long CPlayerData::UsePDItem(SPDItem* item)
{
    CSceneObj* player = UsePlayer();
    CChecker* checker = CChecker::GetChecker();
    if (!player || !item) return E_FAIL;
    const SPDItemPos place = item->GetConstCurPos();
    SPDItem* trueItem = GetTruePDItem(place.nPanel, place.byX, place.byY);
    if (!trueItem) return E_FAIL;
    const int kind = trueItem->GetType();
    if (IsPlayerDead(player) && kind != 6) return E_FAIL;
    int code = 0;

    if (UseIn(kind, 0, 3) || kind == 6 || kind == 7 || kind == 40)
    {
        if (!trueItem->IsCanUse(code))
        {
            UseRefusal(code);
            return E_FAIL;
        }
        if (IsDrugOrGhostType(trueItem->GetTrueItemType()) && IsItemCooling(trueItem))
        {
            UseRefusal(41473);
            return E_FAIL;
        }
        SendUpdatePDItemPosMsgToServer();
        if (trueItem->IsItemSkill())
        {
            checker->OnPlayerAttackOther(trueItem->GetKVID(), trueItem);
            return S_OK;
        }
        uint32_t targetID = kUseNoID;
        float tx = -1.0f;
        float tz = -1.0f;
        CSceneObj* target = checker->GetLivingBeActiveUnit();
        if (target && kind != 1)
        {
            targetID = target->GetCRID();
            tx = target->GetPos()->x;
            tz = target->GetPos()->z;
        }
        const uint32_t excelID = trueItem->GetExcelID();
        uint8_t body[16];
        std::memcpy(body, &targetID, 4);
        std::memcpy(body + 4, &tx, 4);
        std::memcpy(body + 8, &tz, 4);
        std::memcpy(body + 12, &excelID, 4);
        const SPDItemPos& pos = trueItem->GetConstCurPos();
        SYS_Message(4218, static_cast<WORD>(pos.nPanel), pos.byX, pos.byY, body, sizeof(body));
        return S_OK;
    }
    if (UseIn(kind, 9, 16) || UseIn(kind, 25, 31))
    {
        if (!trueItem->IsCanUse(code)) UseRefusal(code);
        return E_FAIL;
    }
    if (kind != 41) return E_FAIL;

    const int state = trueItem->GetState();
    const int skillType = trueItem->GetSkillType();
    if (state == 0 || state == 4)
    {
        if (!trueItem->IsCanUse(code))
        {
            UseRefusal(code);
            return E_FAIL;
        }
        if (m_nAutoKill && !checker->IsHaveSelectedUnit()) SelectNearestMonster(player);
        if (checker->OnPlayerAttackOther(trueItem->GetKVID(), trueItem) < 0) return E_FAIL;
        if (IsSwitchSkillType(skillType))
        {
            SetSkillState(trueItem->GetExcelID(), 1);
            SendSkillSwitchActiveState();
        }
        else
        {
            SetSkillState(trueItem->GetExcelID(), 4);
        }
        return S_OK;
    }
    if (state == 1)
    {
        if (!IsSwitchSkillType(skillType)) return E_FAIL;
        checker->OnPlayerStopAttackOther(trueItem->GetKVID());
        trueItem->SetState(0, FLT_MAX);
        RefreshUIItemState(trueItem);
        SendSkillSwitchActiveState();
        return S_OK;
    }
    if (!(place.nPanel == 5 && place.byX == 0 && m_nAutoKill)) UseRefusal(41218);
    return E_FAIL;
}

void CPlayerData::SelectNearestMonster(CSceneObj* player)
{
    CScene* scene = player->GetScene();
    if (!scene) return;
    const D3DXVECTOR3 me = *player->GetPos();
    CSceneObj* nearest = nullptr;
    float best = FLT_MAX;
    scene->ForEachObj(
        [&](CSceneObj* obj)
        {
            if (!obj->IsMonster()) return;
            const float dx = obj->GetPos()->x - me.x;
            const float dz = obj->GetPos()->z - me.z;
            const float d = dx * dx + dz * dz;
            if (d < best)
            {
                best = d;
                nearest = obj;
            }
        });
    if (nearest) CChecker::GetChecker()->SelectUnit(nearest->GetCRID());
}

int CPlayerData::TryUsePDItem(const SPDItem* item)
{
    if (!item) return -1;
    if (item->GetType() != 41) return 0;
    if (item->GetState() == 0 || (item->GetState() == 1 && item->GetSkillType() == 1)) return 0;
    return -1;
}

int CPlayerData::IsItemCooling(const SPDItem* item)
{
    if (!item) return 1;
    for (const SPDItemSingleUseState& entry : m_DrugUseStates)
    {
        const bool match = entry.nByGroup == 0 ? entry.dwExcelID == item->GetExcelID()
                                               : entry.dwGroupID == static_cast<DWORD>(item->GetSuitID());
        if (match && entry.nState != 0 && entry.nState != 4) return 1;
    }
    return 0;
}

long CPlayerData::PDItemAddState(const SPDItemSingleUseState* state)
{
    if (!state) return 1;
    for (SPDItemSingleUseState& entry : m_DrugUseStates)
    {
        if (entry.nByGroup != state->nByGroup) continue;
        const bool same =
            state->nByGroup != 0 ? entry.dwGroupID == state->dwGroupID : entry.dwExcelID == state->dwExcelID;
        if (!same) continue;
        if (state->fBeginTime + state->fDuration > entry.fBeginTime + entry.fDuration)
        {
            entry.fBeginTime = state->fBeginTime;
            entry.fDuration = state->fDuration;
        }
        return S_OK;
    }
    m_DrugUseStates.push_back(*state);
    return S_OK;
}

long CPlayerData::PDItemStateLogic()
{
    const float now = UseNow();
    for (SPDItem& skill : m_SkillItems)
    {
        const float end = skill.GetBeginStateTime() + skill.GetMaxStateTime();
        if (skill.GetState() == 1 && now > end)
        {
            SetSkillState(skill.GetExcelID(), 2);
        }
        else if (skill.GetState() == 2 && end < now)
        {
            skill.m_nState = 0;
            skill.m_fMaxStateTime = FLT_MAX;
            skill.m_fBeginStateTime = now;
        }
    }
    for (auto it = m_DrugUseStates.begin(); it != m_DrugUseStates.end(); ++it)
    {
        const bool running = it->nState == 1 || it->nState == 2;
        if (running && it->fBeginTime + it->fDuration >= now) continue;
        m_DrugUseStates.erase(it);
        RefreshPoisonColor();
        break;
    }
    return S_OK;
}

void CPlayerData::SetSkillState(DWORD excelID, int state)
{
    SPDItem* skill = nullptr;
    for (SPDItem& s : m_SkillItems)
        if (s.GetExcelID() == excelID)
        {
            skill = &s;
            break;
        }
    if (!skill) return;
    const bool debug = CKVSkillNewMng::m_DebugFlag.byCooldown != 0;
    if (state == 4)
    {
        skill->SetState(4, FLT_MAX);
    }
    else if (state == 1 && debug && IsSwitchSkillType(skill->GetSkillType()))
    {
        skill->SetState(1, FLT_MAX);
    }
    else if (state == 1 || state == 2)
    {
        if (!debug)
        {
            skill->SetState(0, 0.0f);
        }
        else
        {
            const float interval = KVF_Fight_Calc_MAttackIntervalEx(static_cast<float>(skill->GetSkillCoolDownTime()),
                                                                    GetAmag() + GetAmag0());
            const float limitFactor = gFormulaParaSet.Optimize.SkillCoolingLimit;
            const float limit = limitFactor > 0.01f ? interval * limitFactor : 0.0f;
            float addend = 0.0f;
            std::memcpy(&addend, &m_EquipNeedAttChange.nValue[5], sizeof(addend));
            const float factor = m_EquipNeedAttChange.fFactor;
            float time = interval + addend;
            if (factor > 0.001f) time *= factor;
            if (limit != 0.0f && limit > time) time = limit;
            // Held to 0 .. 3000 s; a NaN goes to 0.
            if (!(time > 0.0f)) time = 0.0f;
            if (time > 3000.0f) time = 3000.0f;
            if (time > 0.0f)
            {
                skill->SetState(2, time);
            }
            else
            {
                skill->SetState(0, 0.0f);
                return;
            }
        }
    }
    else
    {
        return;
    }
    RefreshUIItemState(skill);
}

void CPlayerData::SetSkillStateByKVID(int kvID, int state, float)
{
    m_nLastSkillStateKVID = kvID;
    m_nLastSkillState = state;
    for (SPDItem& skill : m_SkillItems)
        if (skill.IsValid() && skill.GetKVID() == kvID) SetSkillState(skill.GetExcelID(), state);
}

void CPlayerData::RefreshUIItemState(const SPDItem* item)
{
    if (!item || item->GetType() != 41) return;
    UINotice(2, 4, 0, 0);
    for (int bar = 5; bar <= 7; ++bar)
    {
        if (const SPDItem* cut = GetPDItemByExcelID(bar, item->GetExcelID()))
            RefreshPanel(bar, cut->GetConstCurPos().byX, cut->GetConstCurPos().byY);
    }
    const CPointerArray* right = GetPDItemPanel(8, nullptr);
    for (DWORD i = 0; i < right->GetLength(); ++i)
    {
        const SPDItem* cut = UseItemAt(*right, i);
        if (cut && cut->GetExcelID() == item->GetExcelID())
        {
            RefreshPanel(8, cut->GetConstCurPos().byX, cut->GetConstCurPos().byY);
            break;
        }
    }
}

void CPlayerData::ActivePDItem(SPDItem* item, int active)
{
    if (!item || IsPlayerDead(UsePlayer())) return;
    const SPDItemPos& place = item->GetConstCurPos();
    SPDItem* trueItem = GetTruePDItem(place.nPanel, place.byX, place.byY);
    if (!trueItem || trueItem->GetType() != 41 || !IsCanActiveSkill(trueItem)) return;
    trueItem->SetActiveState(active);
    RefreshUIItemState(trueItem);
    SendSkillSwitchActiveState();
}

void CPlayerData::TestClearActiveSkill()
{
    if (m_nSpecialCount[3] > 0) return;
    bool anyPlain = false;
    for (SPDItem& skill : m_SkillItems)
    {
        if (IsSwitchSkillType(skill.GetSkillType())) continue;
        skill.SetActiveState(0);
        anyPlain = true;
    }
    if (!anyPlain) return;
    RefreshPanelAll(5);
    RefreshPanelAll(6);
    RefreshPanelAll(7);
    RefreshPanelAll(8);
    RefreshPanelAll(4);
    SendSkillSwitchActiveState();
}

void CPlayerData::EatPoison(const SPDItem* item)
{
    if (!item || item->GetType() != 1) return;
    const DWORD id = item->GetExcelID();
    if ((id > 480102 && id < 480111) || (id > 410088 && id < 410095) || (id > 410102 && id < 410105)) return;
    const int seconds = item->GetPoisonAddSumTime();
    if (seconds < 1) return;
    auto perSecond = [seconds](int can, int amount) { return can && amount >= 0 ? amount / seconds : 0; };
    const int hp = perSecond(item->IsCanAddHP(), item->GetAddHPNum());
    const int mp = perSecond(item->IsCanAddMP(), item->GetAddMPNum());
    const int strength = perSecond(item->IsCanAddStrength(), item->GetAddStrength());
    for (int i = 0; i < seconds; ++i)
    {
        if (static_cast<size_t>(i) >= m_PoisonEat.size()) m_PoisonEat.emplace_back();
        SEatPoisonUnit& unit = m_PoisonEat[static_cast<size_t>(i)];
        unit.nAddHP += hp;
        unit.nAddMP += mp;
        unit.nAddStrength += strength;
    }
    UINotice(2, 68, 0, 0);
}

void CPlayerData::RefreshPoisonColor()
{
    for (int panel : kUseBagPanels)
    {
        CPointerArray list;
        GetPDItemPanel(panel, &list);
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const SPDItem* item = UseItemAt(list, i);
            if (item && IsDrugOrGhostType(item->GetType()) && item->GetExcelID() != kUseNoID)
                RefreshPanel(panel, item->GetConstCurPos().byX, item->GetConstCurPos().byY);
        }
    }
    for (int bar = 5; bar <= 7; ++bar)
    {
        CPointerArray list;
        GetPDItemPanel(bar, &list);
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const SPDItem* cut = UseItemAt(list, i);
            if (cut && IsDrugOrGhostType(cut->GetTrueItemType()))
                RefreshPanel(bar, cut->GetConstCurPos().byX, cut->GetConstCurPos().byY);
        }
    }
}

void CPlayerData::RefreshShortCutDrugPos(DWORD excelID)
{
    const bool ghost = IsGhostItem(excelID) != 0;
    int unused1 = 0;
    int unused2 = 0;
    int threshold = 0;
    int unused4 = 0;
    if (ghost) GetGhostItemData(excelID, unused1, unused2, threshold, unused4);

    // The candidate stacks: the mouse first, then the bag pages.
    std::vector<SPDItem*> stacks;
    auto collect = [&](const CPointerArray& from, int panel)
    {
        for (DWORD i = 0; i < from.GetLength(); ++i)
        {
            SPDItem* item = UseItemAt(from, i);
            if (item && item->GetConstCurPos().nPanel == panel && item->GetExcelID() == excelID) stacks.push_back(item);
        }
    };
    CPointerArray mouse;
    GetPDItemPanel(0, &mouse);
    collect(mouse, 0);
    for (int panel : kUseBagPanels) collect(m_ItemList, panel);

    SPDItem* source = nullptr;
    int64_t count = 0;
    int64_t ghosts = 0;
    for (SPDItem* stack : stacks)
    {
        if (!ghost)
        {
            if (!source) source = stack;
            count += stack->GetContain();
            continue;
        }
        ++count;
        ghosts += stack->GetContain() - 1;
        if (!source || source->GetContain() >= threshold) source = stack;
    }

    for (int bar = 5; bar <= 7; ++bar)
    {
        CPointerArray list;
        GetPDItemPanel(bar, &list);
        SPDItem* cut = nullptr;
        for (DWORD i = 0; i < list.GetLength() && i < 10 && !cut; ++i)
        {
            SPDItem* item = UseItemAt(list, i);
            if (item && item->GetExcelID() == excelID) cut = item;
        }
        if (!cut) continue;
        if (source)
        {
            cut->GetServerPos() = source->GetConstCurPos();
            SendShortCutPosToServer(cut, 0);
        }
        cut->SetCurNum(static_cast<DWORD>(count));
        cut->SetGhostNumb(static_cast<DWORD>(ghosts));
        RefreshPanel(bar, cut->GetConstCurPos().byX, cut->GetConstCurPos().byY);
    }
}

void CPlayerData::RefreshAllShortCutDrug()
{
    for (int bar = 5; bar <= 7; ++bar)
    {
        CPointerArray list;
        GetPDItemPanel(bar, &list);
        for (DWORD i = 0; i < list.GetLength() && i < 10; ++i)
        {
            SPDItem* cut = UseItemAt(list, i);
            if (!cut || !IsDrugOrGhostType(cut->GetTrueItemType()) || cut->GetExcelID() == kUseNoID) continue;
            const SPDItemPos place = cut->GetConstCurPos();
            const SPDItemPos server = cut->GetConstServerPos();
            const SPDItem* real = GetPDItem(server.nPanel, server.byX, server.byY);
            if (!real || real->GetExcelID() != cut->GetExcelID())
            {
                if (const SPDItem* other = GetPDItemByExcelID(server.nPanel, cut->GetExcelID()))
                    cut->GetServerPos() = other->GetConstCurPos();
                else
                    DeleteItem(cut);
            }
            RefreshPanel(place.nPanel, place.byX, place.byY);
        }
    }
}

int CPlayerData::GetFirstAttackSkillKVID(const CSoldier* soldier, const CSceneObj* target)
{
    if (soldier && target && soldier->GetRideState() != 0)
    {
        const int weapon = soldier->GetUseWeaponState();
        const float dx = soldier->GetPos()->x - target->GetPos()->x;
        const float dy = soldier->GetPos()->y - target->GetPos()->y;
        const float dz = soldier->GetPos()->z - target->GetPos()->z;
        if ((weapon == 3 || weapon == 4) && dx * dx + dy * dy + dz * dz > 625.0f) return m_SkillItems[22].GetKVID();
    }
    return m_SkillItems[20].GetKVID();
}

int CPlayerData::GetRideState()
{
    const auto* soldier = dynamic_cast<const CSoldier*>(UsePlayer());
    return soldier ? soldier->GetRideState() : 0;
}

void CPlayerData::ChangeEquipWeapon()
{
    const uint32_t set = GetEquip();
    if (set == 1 || set == 2) SYS_Message(4351, static_cast<WORD>(set == 1 ? 2 : 1), 0, 0, nullptr, 0);
}

int CPlayerData::IsCanMining()
{
    DWORD text = 0;
    if (GetRideState() != 0)
    {
        text = 4552;
    }
    else
    {
        const SPDItem* pick = GetPDItem(3, 4, 0);
        if (!pick || !pick->IsPickaxe()) pick = GetPDItem(3, 5, 0);
        if (pick && pick->IsPickaxe())
        {
            if (pick->GetWear() > 0) return 1;
            text = 4553;
        }
        else
        {
            text = 4554;
        }
    }
    SetRollMessage(-1, Quillet_GetStringW(text), 0, -1, nullptr, 0);
    return 0;
}

long CPlayerData::ReceiveGotoOtherServer(int, int, const void*, int)
{
    CChecker* checker = CChecker::GetChecker();
    for (SPDItem& skill : m_SkillItems)
    {
        if (!checker || skill.GetType() != 41 || !skill.IsValid()) continue;
        if (IsSwitchSkillType(skill.GetSkillType()) && skill.GetState() == 1)
            checker->OnPlayerAttackOther(skill.GetKVID(), nullptr);
    }
    return S_OK;
}
