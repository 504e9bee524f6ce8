// The player's frame logic: the steps of each frequency class, the minute counters, the
// scene rules that move a player, and the clean-up of enchantments in weak equipment.
#include <set>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/FormulaHelpers.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kFrameSource = "KVPlayer";
constexpr DWORD kFrameCrashWarn = 0x50010002u;
constexpr int kAutoSceneMission = 20000;
constexpr int kLevelTimeLimit = 250;
constexpr DWORD kMinuteMonitorLimit = 100;
constexpr int kEnchantRemovedLog = 50019;
constexpr int kWeakEquipQuality = 3;

// The panels whose equipment loses its enchantments, in order.
constexpr int kLawLessPanels[] = {0,  1,  3,  9,  12, 14, 16, 17, 18, 19, 20, 21, 24, 27, 28, 32, 33, 34,
                                  35, 36, 31, 37, 38, 40, 41, 42, 43, 44, 45, 46, 39, 47, 48, 49, 50, 51};

// The scene a holder of the scene mission moves to from 281-283 with that value; 0 to stay.
DWORD AutoSceneTarget(int scene, int value)
{
    switch (scene)
    {
        case 281:
            if (value < 20) return 0;
            return value >= 50 && value < 100 ? 282 : 283;
        case 282:
            if (value < 10) return 281;
            return value < 20 ? 0 : 283;
        case 283:
            if (value < 10) return 281;
            return value < 20 ? 282 : 0;
        default:
            return 0;
    }
}

// The equipment slot of panel 3 for an item of the UI type on the cursor, and the slot to
// try when that one is taken (-1 none); false for a type without a slot.
bool CursorEquipSlot(int uiType, int& slot, int& alternative)
{
    struct SCursorSlot
    {
        int uiType;
        int slot;
        int alternative;
    };
    static constexpr SCursorSlot kCursorSlots[] = {{9, 0, -1},   {10, 1, -1},  {11, 2, -1}, {12, 3, -1},  {13, 4, 11},
                                                   {14, 5, 12},  {15, 6, 7},   {16, 8, -1}, {18, 10, -1}, {20, 13, -1},
                                                   {21, 14, -1}, {22, 15, -1}, {23, 16, -1}};
    for (const SCursorSlot& entry : kCursorSlots)
        if (entry.uiType == uiType)
        {
            slot = entry.slot;
            alternative = entry.alternative;
            return true;
        }
    return false;
}

bool SceneIn(int scene, int from, int to)
{
    return scene >= from && scene <= to;
}

int UseEnterSceneItem(int scene)
{
    return CKVOperatorMng::m_pKVOperatorMng ? IsUseEnterSceneItem(static_cast<DWORD>(scene)) : 0;
}
}  // namespace

void CKVPlayer::LogicFrame(int frameClass)
{
    if (!m_bOpenLogic) return;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    switch (frameClass)
    {
        case 1:
            if (m_bReflushRemnantMoney)
            {
                if (m_pExtension && m_pExtension->MoneyRefreshToken(1.0f) >= 0.0f && mng) mng->GetRemnantMoney(this);
                m_bReflushRemnantMoney = 0;
            }
            if (GetType() == KV_TYPE_PLAYER) AddHorseWearForFood();
            StimulationTimeLogicFrame(1);
            HirelingOnLogicFrame();
            CheckAndCalcAllDepotExcelSum();
            SetInt(216, formula::WrappedDifference(GetInt(216), -1));
            break;
        case 2:
            ReduceMiningTime(3);
            PlayerOnlyRunTimeDown(3);
            break;
        case 3:
            ReduceItemWearByTime();
            break;
        case 5:
        {
            m_nCoolTimeItemCountdown = formula::WrappedDifference(m_nCoolTimeItemCountdown, 1);
            if (m_nCoolTimeItemCountdown <= 0) m_nCoolTimeItemCountdown = gFormulaParaSet.SCROLLSYS.COOLTIME;
            ExpelFromPayScene();
            CTimeMonitor monitor(TMT_UNKNOWN39, IDGlobal(), kMinuteMonitorLimit);
            LogicReduceWearValue();
            CheckHaveCoolTimeItems(m_nCoolTimeItemCountdown);
            AutoChangeScene();
            DeleteLawLessFM();
            RecordTimeMonitor_StartTime1();
            LogicLevelOrderTime();
            LogicTimer();
            LogicSavePlayerFile();
            LogicAge();
            RecordTimeMonitor_StartTime2();
            LogicGhost();
            LogicPraise();
            LogicPrestige();
            RecordTimeMonitor_StartTime3();
            if (mng)
            {
                int result = 0;
                mng->DoChangeIdioRewardMissionByTime(this, result);
                mng->DoChangeSortMissionByTime(this, result);
            }
            LogicEnthralmentTime();
            OnLogicFrameOfTenancyPanel();
            JiangHunLogic();
            if (++m_nStrengthMinutes >= gFormulaParaSet.Strength.OnlineTime)
            {
                m_nStrengthMinutes = 0;
                SetCopyScenenStrength(gFormulaParaSet.Strength.AddStrength);
            }
            break;
        }
        default:
            break;
    }
    CKVPerson::LogicFrame(frameClass);
}

void CKVPlayer::ExpelFromPayScene()
{
    const int scene = GetSceneID();
    const auto expel = [this] { ChangeRoomEx(this, 19, 55.0f, 50.0f, 4.0f, 0, -1); };
    if ((scene == 162 || scene == 163 || scene == 263 || scene == 265) && GetItemNumByExcelID(444011, this, 0) == 0)
        expel();
    if (SceneIn(scene, 254, 258) && !UseEnterSceneItem(scene) && GetItemNumByExcelID(444074, this, 0) == 0) expel();
    if (SceneIn(scene, 284, 293) && !UseEnterSceneItem(scene) && GetItemNumByExcelID(444075, this, 0) == 0) expel();
}

void CKVPlayer::LogicAge()
{
    SetInt(175, formula::WrappedDifference(GetInt(175), -1));
    const int level = GetInt(3);
    if (level >= 0 && level < kLevelTimeLimit)
    {
        const auto index = static_cast<size_t>(level);
        if (m_LevelTime.size() < index + 1)
        {
            m_LevelTime.resize(index + 1, 0);
            m_LevelTime[index] = 1;
        }
        else
        {
            m_LevelTime[index] = formula::WrappedDifference(m_LevelTime[index], -1);
        }
    }
    if (GetInt(175) % 60 == 1)
    {
        SetInt(163, KVF_Attrib_Calc_Age(static_cast<double>(GetInt(175))));
        SendPropChangeMsg(10, GetActorCRID());
    }
}

void CKVPlayer::LogicLevelOrderTime()
{
    const DWORD now = timeGetTime();
    const int64_t period = int64_t{gFormulaParaSet.m_nWorldGradeOrderTime} * 60000;
    if (static_cast<int64_t>(static_cast<DWORD>(now - m_dwLevelOrderTime)) <= period) return;
    m_dwLevelOrderTime = now;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->GetWorldGradeOrder(this);
}

void CKVPlayer::AutoChangeScene()
{
    if (!IsHaveMission(this, kAutoSceneMission)) return;
    const DWORD target = AutoSceneTarget(GetSceneID(), GetPersonMissionValue(this, kAutoSceneMission, 0));
    if (target) ChangeRoomEx(this, target, 141.0f, 149.0f, 4.0f, 0, -1);
}

void CKVPlayer::DeleteLawLessFM()
{
    if (!gFormulaParaSet.MarrowBoatFestival.FMD) return;
    std::set<int> handled;
    int index = 0;
    for (int number : kLawLessPanels)
    {
        std::vector<int> ids;
        {
            const CAutoPanel panel = GetItemPanel(number);
            if (panel.get())
                for (POSITION pos = panel->GetHeadPosChild(); pos;) ids.push_back(panel->GetNextChild(pos));
        }
        for (int id : ids)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item)
            {
                // A non-item object (a skill on the mouse) is passed over; a dangling ID is reported.
                if (gpKVObjList && gpKVObjList->GetByID(id)) continue;
                OutputWarning(kFrameCrashWarn, kFrameSource, __LINE__,
                              "为什么崩溃啊````` GlobleID = %d  IDUser = %d  nP = %d", IDGlobal(),
                              static_cast<int>(IDUser()), index);
                continue;
            }
            if (!handled.insert(id).second) continue;
            if (!item->IsHaveBeset() || IsScrollItem(static_cast<DWORD>(item->GetInt(3))) ||
                item->GetInt(23) > kWeakEquipQuality)
                continue;
            std::vector<int> children;
            for (POSITION pos = item->GetHeadPosChild(); pos;) children.push_back(item->GetNextChild(pos));
            for (int childID : children)
            {
                CKVItem* child = CKVOperatorMng::GetItemByID(childID);
                if (!child || !CKVOperatorMng::GetItemByID(id)) continue;
                if (!FuMoShu(static_cast<DWORD>(child->GetInt(3)))) continue;
                CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(kEnchantRemovedLog), this, child, 1, 0,
                                               kFrameSource, __LINE__, 0);
                DropBesetItem(item, child, 1, 1);
            }
        }
        ++index;
    }
}

void CKVPlayer::SafeMouseMove()
{
    constexpr int kCursorPanel = 0;
    constexpr int kEquipPanel = 3;
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(this, kCursorPanel, 0, 0);
    if (!item || item->GetType() != KV_TYPE_ITEM) return;
    const int bag = IsSpecialBagItem(static_cast<CKVObject*>(item)) ? UI_PANEL_ITEM_SPECIAL : UI_PANEL_ITEM_1;
    if (TestAutoItemPutEx(item, bag, nullptr, nullptr) == 1)
    {
        const int placed = AutoItemPutEx(item, bag, nullptr, 1);
        if (!placed) return;
        RemoveItem(item, kCursorPanel);
        // Merged wholly into a held stack: the emptied object goes.
        if (placed == 1)
        {
            if (CKVItemMng::m_pKVItemMng)
                CKVItemMng::m_pKVItemMng->DelItem(this, item, 0xFFFF);
            else
                DestroyObject(item);
        }
        return;
    }
    int slot = -1;
    int alternative = -1;
    if (!CursorEquipSlot(GetUIItemTypeByID(item->GetInt(3)), slot, alternative)) return;
    if (CKVOperatorMng::GetItemByPanelPos(this, kEquipPanel, slot, 0))
    {
        if (alternative < 0 || CKVOperatorMng::GetItemByPanelPos(this, kEquipPanel, alternative, 0)) return;
        slot = alternative;
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        mng->MoveItemInPanel(this, kCursorPanel, 0, 0, kEquipPanel, slot, 0);
}
