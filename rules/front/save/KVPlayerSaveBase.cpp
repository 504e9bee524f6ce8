// The base section of the character file: version, skill levels, the bag, equipment, depot,
// special bag, cursor and forge panels, shortcuts, missions, reward and ranking tasks, the
// sub-effect flags and special states, the persistent sub-effects and the reward counters.
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/CharacterRecords.h"
#include "brelix/BXArchive.h"
#include "rules/data/PlayerSkill.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSaveBaseSource = "KVPlayerSaveBase";
constexpr DWORD kSaveBaseLoadCode = 0xE0010015u;
constexpr DWORD kSaveBaseSaveCode = 0xE0010016u;
constexpr DWORD kSaveBaseRepairCode = 0xE0010000u;
constexpr int kSaveBaseSkillCount = 23;
constexpr int kSaveBaseMaxEntries = 256;
constexpr int kSaveBaseMaxPages = 4;
constexpr int kSaveBaseFlagCount = 256;
constexpr int kSaveBaseSpecialStates = 5;
constexpr int kSaveBaseMaxStateTime = 7200;
constexpr DWORD kSaveBaseDepotDelayMask = 0x3FFFFFFu << 5;
constexpr const char* kSaveBaseInvalidItem = "保存角色文件警告! Invalid Item ID : <%d>";
constexpr const char* kSaveBaseInvalidEquip = "保存角色文件警告! Invalid Equip ID : <%d>";
constexpr const char* kSaveBaseCreateItemFailed = "读取角色文件警告! Create Item : <%d> Failed";

template <class T>
T SaveBaseGet(CBXArchive& ar)
{
    T v{};
    ar >> v;
    return v;
}

// One persistent sub-effect in the stream layout of the sub-effect tag.
void WriteSaveSubEffect(CBXArchive& ar, const SKVPersonSubEffect& s)
{
    const SKVSubEffect& e = s.sEffect;
    ar << static_cast<uint8_t>(s.nSource & 0xFF) << s.nCasterID << static_cast<uint8_t>(s.cSlot) << s.nID[0]
       << s.nID[1];
    ar << s.fRemainTime << s.fTimeStep << s.fDuration << s.byApplied << s.nConditionMask << s.nStatusFlag << s.nMode;
    ar << e.nEffectID << e.nValueKind << e.nTableValue << e.fBaseValue << e.fGrowthValue << e.nEffectType << e.nParam;
    ar << e.nCompare[0] << e.nCompare[1] << e.cSeed << e.fValue;
}

void WriteSaveMission(CBXArchive& ar, const CKVAttributeMission& m)
{
    ar << static_cast<uint32_t>(m.GetID()) << static_cast<uint32_t>(m.GetValue()) << m.GetInfoID();
    ar << static_cast<uint32_t>(m.IsComplete()) << m.GetNameID() << m.GetBeginTime() << m.GetEndTime();
    ar << static_cast<uint8_t>(m.GetUserDelType()) << m.GetMissionType();
    const std::vector<SMissionItem>& items = m.GetMissionItemList();
    ar << static_cast<uint32_t>(items.size());
    size_t written = 0;
    for (const SMissionItem& item : items)
    {
        ar << item.dwItemType << static_cast<uint32_t>(item.nNumber);
        ++written;
    }
    if (written != static_cast<size_t>(m.GetItemTypeNumber()))
        OutputError(kSaveBaseSaveCode, kSaveBaseSource, __LINE__, "保存角色文件出错[道具任务]! 任务ID<%d>", m.GetID());
}

DWORD MissionInfoByValue(int value)
{
    if (value < 100) return 31933;
    if (value < 120) return 31934;
    if (value < 200) return 31946;
    if (value < 210) return 31945;
    if (value < 300) return 31947;
    if (value < 320) return 31937;
    if (value < 399) return 31948;
    return 31938;
}
}  // namespace

void ReadSaveRecordSubEffect(CBXArchive& ar, DWORD tag, SKVPersonSubEffect& s)
{
    s.Clear();
    s.nSource = 0;
    SKVSubEffect& e = s.sEffect;
    if (tag >= 1007)
    {
        const uint8_t source = SaveBaseGet<uint8_t>(ar);
        s.nSource = source == 1 || source == 3 ? source : 1;
    }
    s.nCasterID = SaveBaseGet<int32_t>(ar);
    s.cSlot = static_cast<int8_t>(SaveBaseGet<uint8_t>(ar));
    s.nID[0] = SaveBaseGet<int32_t>(ar);
    if (tag >= 1003) s.nID[1] = SaveBaseGet<int32_t>(ar);
    s.fRemainTime = SaveBaseGet<float>(ar);
    s.fTimeStep = SaveBaseGet<float>(ar);
    s.fDuration = SaveBaseGet<float>(ar);
    s.byApplied = SaveBaseGet<uint8_t>(ar);
    if (tag < 1007)
    {
        uint8_t old[4] = {};
        ar.Read(old, sizeof(old));
        s.nSource = old[0] == 0 ? 3 : 1;
    }
    s.nConditionMask = tag >= 1006 ? static_cast<int32_t>(SaveBaseGet<uint32_t>(ar)) : SaveBaseGet<uint8_t>(ar);
    s.nStatusFlag = SaveBaseGet<int32_t>(ar);
    s.nMode = SaveBaseGet<int32_t>(ar);
    e.nEffectID = SaveBaseGet<int32_t>(ar);
    e.nValueKind = SaveBaseGet<int32_t>(ar);
    e.nTableValue = SaveBaseGet<int32_t>(ar);
    e.fBaseValue = SaveBaseGet<float>(ar);
    e.fGrowthValue = SaveBaseGet<float>(ar);
    e.nEffectType = SaveBaseGet<int32_t>(ar);
    e.nParam = SaveBaseGet<int32_t>(ar);
    e.nCompare[0] = SaveBaseGet<int32_t>(ar);
    e.nCompare[1] = SaveBaseGet<int32_t>(ar);
    e.cSeed = SaveBaseGet<int8_t>(ar);
    e.fValue = SaveBaseGet<float>(ar);
}

int CKVPlayer::SerializeBase_Save(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type)
{
    (void)type;
    if (ar.IsLoading()) return 0;

    // An item panel as a count and full entries; `equip` writes the slot only.
    const auto writePanel = [&](int panelNo, int count, bool equip) -> int
    {
        CAutoPanel panel;
        const bool have = panel.GetItemPanel(this, panelNo);
        POSITION pos = have ? panel->GetHeadPosChild() : nullptr;
        for (int i = 0; i < count; ++i)
        {
            const int id = pos ? panel->GetNextChild(pos) : -1;
            const char* message = equip ? kSaveBaseInvalidEquip : kSaveBaseInvalidItem;
            const int result =
                WriteSaveItemEntry(ar, id, equip ? SAVE_ITEM_POS_COLUMN : SAVE_ITEM_POS_COLUMN_ROW, 0, message);
            if (result != 1)
            {
                OutputError(kSaveBaseSaveCode, kSaveBaseSource, __LINE__, message, id);
                return result;
            }
        }
        return 1;
    };
    const auto childCount = [&](int panelNo)
    {
        CConstAutoPanel panel;
        return panel.GetItemPanel(this, panelNo) ? panel->ChildCount() : 0;
    };
    const auto writePages = [&](const std::vector<ENUM_UI_PANEL>& pages) -> int
    {
        ar << static_cast<int32_t>(pages.size());
        for (const ENUM_UI_PANEL page : pages) ar << static_cast<int32_t>(page);
        for (const ENUM_UI_PANEL page : pages)
        {
            const int count = childCount(page);
            ar << static_cast<int32_t>(count);
            const int result = writePanel(page, count, false);
            if (result != 1) return result;
        }
        return 1;
    };

    // Rows 1-5: version and skills.
    ar << SAVE_RECORD_VERSION << static_cast<int32_t>(GetSkillLevelFlag()) << static_cast<uint32_t>(1004)
       << static_cast<int32_t>(kSaveBaseSkillCount);
    for (int i = 0; i < kSaveBaseSkillCount; ++i)
        ar << static_cast<int32_t>(GetSkillData().GetSkillLv(static_cast<DWORD>(i)));

    // Rows 6-10: the bag pages.
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(UI_PANEL_ITEM_1, pages, 0);
    if (pages.size() > kSaveBaseMaxPages) pages.resize(kSaveBaseMaxPages);
    ar << static_cast<uint32_t>(1002);
    int result = writePages(pages);
    if (result != 1) return result;

    // Rows 11-14: equipment.
    ar << static_cast<uint32_t>(1001);
    const int equipCount = childCount(UI_PANEL_EQUIPMENT_1);
    ar << static_cast<int32_t>(equipCount);
    if ((result = writePanel(UI_PANEL_EQUIPMENT_1, equipCount, true)) != 1) return result;
    ar << static_cast<int32_t>(GetInt(205));

    // Rows 15-22: the depot.
    ar << static_cast<uint32_t>(1004);
    const SDepotState& depot = m_DepotState;
    const int32_t protect = (depot.dwFlags & DEPOT_FLAG_PASSWORD) ? 1 : 0;
    ar << protect;
    if (protect == 1)
    {
        ar << static_cast<int32_t>((depot.dwFlags & kSaveBaseDepotDelayMask) >> 5);
        ar.Write(depot.byPassword, sizeof(depot.byPassword));
    }
    pages.clear();
    GetItemPanelArray(UI_PANEL_PRIVATEHOME_1, pages, 1);
    if (pages.size() > kSaveBaseMaxPages) pages.resize(kSaveBaseMaxPages);
    if ((result = writePages(pages)) != 1) return result;

    // Rows 23-28: the special bag and the cursor.
    ar << static_cast<uint32_t>(1001);
    const int specialCount = childCount(UI_PANEL_ITEM_SPECIAL);
    ar << static_cast<int32_t>(specialCount);
    if ((result = writePanel(UI_PANEL_ITEM_SPECIAL, specialCount, false)) != 1) return result;
    ar << static_cast<uint32_t>(1001);
    const int mouseHeld = childCount(UI_PANEL_MOUSE);
    const int mouseCount = mouseHeld <= 1 ? mouseHeld : 0;
    ar << static_cast<int32_t>(mouseCount);
    if ((result = writePanel(UI_PANEL_MOUSE, mouseCount, false)) != 1) return result;

    // Rows 29-31: shortcuts.
    ar << static_cast<uint32_t>(1002);
    CPointerArray& shortcuts = GetShortcutDataList();
    std::vector<const SShortcutData*> held;
    for (DWORD i = 0; i < shortcuts.GetLength(); ++i)
        if (const auto* data = static_cast<const SShortcutData*>(shortcuts.GetPointer(i))) held.push_back(data);
    ar << static_cast<uint32_t>(held.size());
    for (const SShortcutData* data : held)
    {
        ar << static_cast<uint32_t>(data->nLinkValue) << static_cast<uint32_t>(data->nLinkPanel)
           << static_cast<uint32_t>(data->nLinkX) << static_cast<uint32_t>(data->nLinkY);
        ar << static_cast<uint32_t>(data->nBar) << static_cast<uint32_t>(data->nX) << static_cast<uint32_t>(data->nY);
    }

    // Rows 32-33: the current and the finished missions.
    ar << static_cast<uint32_t>(1008);
    for (int list = 0; list < 2; ++list)
    {
        MissionList& missions = GetMissionList(list);
        const int count = missions.GetCount();
        ar << static_cast<uint32_t>(count);
        int written = 0;
        for (POSITION pos = missions.GetHeadPosition(); pos && written < count; ++written)
            WriteSaveMission(ar, missions.GetNext(pos));
        if (written != count)
            OutputError(kSaveBaseSaveCode, kSaveBaseSource, __LINE__,
                        "保存角色文件出错[道具任务]! 任务保存数量有误<%d><%d>", count, written);
    }

    // Rows 34-36: the forge panel.
    ar << static_cast<uint32_t>(1001);
    const int forgeCount = childCount(UI_PANEL_COMPOUND);
    ar << static_cast<uint32_t>(forgeCount);
    if ((result = writePanel(UI_PANEL_COMPOUND, forgeCount, false)) != 1) return result;

    // Rows 37-42: reward and ranking tasks.
    ar << static_cast<uint32_t>(1004) << static_cast<uint32_t>(m_RewardMissions.size());
    for (const SKVPlayerRewardTaskData& task : m_RewardMissions)
    {
        const SSTOCRewardTaskUpdate& u = task.Update;
        ar << static_cast<uint32_t>(u.nTaskID) << u.nValue1 << u.nValue2 << u.nValue3 << u.nValue4 << u.nValue5
           << u.nValue6 << u.nValue7 << u.nValue8 << u.nValue9 << u.nValue10 << u.dwBeginDate << u.dwEndDate;
        ar << static_cast<uint32_t>(task.nTail) << u.nValue13;
        ar << m_dwRewardTaskTimeStamp << m_dwRewardTaskCount[0] << m_dwRewardTaskCount[1];
    }
    ar << static_cast<uint32_t>(1001) << static_cast<uint32_t>(m_SortMissions.size());
    for (const SKVPlayerSortTaskData& task : m_SortMissions)
    {
        const SSTOCSortTaskUpdate& u = task.Update;
        ar << static_cast<uint32_t>(u.nTaskID) << u.nValue1 << u.nValue2 << u.nValue3 << u.nValue4 << u.dwBeginDate
           << u.dwEndDate;
    }

    // Rows 43-50: sub-effect flags, special states, persistent sub-effects.
    const SSubeffectStatus& status = GetSubEffectStatusInfo();
    ar << static_cast<uint32_t>(1008) << static_cast<uint32_t>(kSaveBaseFlagCount);
    for (const uint64_t bits : status.m_Bits) ar << bits;
    for (int i = 0; i < kSaveBaseFlagCount; ++i)
        ar << status.GetFlagTime(i) << status.GetFlagLv(i) << static_cast<uint8_t>(status.GetFlagPKValue(i))
           << status.GetUseOnHorse(i);
    ar << static_cast<uint32_t>(kSaveBaseSpecialStates);
    for (int i = 0; i < kSaveBaseSpecialStates; ++i) ar << static_cast<uint32_t>(GetSpecialStateTime(i));
    std::vector<const SKVPersonSubEffect*> persistent;
    for (const SKVPersonSubEffect& effect : GetPersonSubEffectList())
        if (effect.IsPersistent()) persistent.push_back(&effect);
    ar << static_cast<uint32_t>(persistent.size());
    for (const SKVPersonSubEffect* effect : persistent) WriteSaveSubEffect(ar, *effect);

    // Rows 51-52: the reward counters, the day stamp packed with counter 2.
    ar << m_dwRewardTaskCount[0] << ((m_dwRewardTaskTimeStamp << 8) | (m_dwRewardTaskCount[1] & 0xFFu));
    return 1;
}

int CKVPlayer::SerializeBase_Load(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type)
{
    (void)type;
    if (!ar.IsLoading()) return 0;
    const auto u32 = [&] { return SaveBaseGet<uint32_t>(ar); };
    const auto i32 = [&] { return SaveBaseGet<int32_t>(ar); };
    const int64_t now = static_cast<int64_t>(plat::Time());

    // Rows 1-5: version and skills.
    const DWORD version = u32();
    if (version < 1007 || version > 10000) return -1;
    SetLoadedVersion(version);
    if (version >= 1035)
    {
        const int32_t flag = i32();
        SetSkillLevelFlag(flag == 0 || flag == 1 ? flag : 0);
    }
    const DWORD skillTag = version >= 1002 ? u32() : 1001;
    const int32_t skillCount = i32();
    if (skillCount > kSaveBaseSkillCount) return -2;
    if (CKVChildren* skills = GetItemPanel(UI_PANEL_SKILL)) skills->ClearChild();
    SSkillData& skillData = GetSkillData();
    for (int i = 0; i < skillCount; ++i)
    {
        const DWORD slot = static_cast<DWORD>(i);
        const int32_t skillID = skillTag <= 1003 ? i32() : -1;
        int32_t level = skillTag >= 1002 ? i32() : 0;
        if (skillTag < 1003)
        {
            skillData.SetSkillID(slot, skillID);
            skillData.SetSkillLv(slot, level);
            continue;
        }
        if (GetSkillLevelFlag() != 0)
        {
            const int maximum = GetSkillMaxLevel(static_cast<DWORD>(skillData.GetSkillID(slot)));
            if (maximum != -1 && level > maximum - 1) level = maximum - 1;
        }
        skillData.SetSkillLv(slot, level);
    }
    SetSkillLevelFlag(1);
    for (DWORD slot = 20; slot <= 22; ++slot) skillData.SetSkillLv(slot, 0);
    SetPlayerSkill(this, gFormulaParaSet.CompoundExplodeSkillID, 23);
    skillData.SetSkillLv(23, static_cast<int>(gFormulaParaSet.CompoundExplodeSkillLevel));
    skillData.SetSkillLv(22, 0);

    // Full entries of one panel: cleared, then `count` entries put into it.
    const auto readPanel = [&](int panelNo, int count) -> int
    {
        CAutoPanel panel;
        panel.GetItemPanel(this, panelNo);
        for (int i = 0; i < count; ++i)
        {
            SSaveItemEntry entry;
            const int result =
                ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_COLUMN_ROW, kSaveBaseCreateItemFailed, entry);
            if (result != 1)
            {
                OutputError(kSaveBaseLoadCode, kSaveBaseSource, __LINE__, kSaveBaseInvalidItem,
                            static_cast<int>(entry.dwExcelID));
                return result;
            }
            if (entry.pItem) PutSaveItemIntoPanel(this, panel.get(), panelNo, entry.pItem, entry.nColumn, entry.nRow);
        }
        return 1;
    };
    // Listed pages: each cleared and read; a page the player lacks is passed over.
    const auto readPages = [&](const std::vector<int32_t>& list, int tooMany) -> int
    {
        for (const int32_t page : list)
        {
            CAutoPanel panel;
            if (!panel.GetItemPanel(this, page))
            {
                OutputError(kSaveBaseLoadCode, kSaveBaseSource, __LINE__, "读盘时候的面板错误(%d)", page);
                continue;
            }
            ClearSaveLoadPanel(this, panel.get(), page);
            const int32_t count = i32();
            if (count > kSaveBaseMaxEntries) return tooMany;
            const int result = readPanel(page, count);
            if (result != 1) return result;
        }
        return 1;
    };
    const auto grantPage = [&](int excelID)
    {
        SFunctionalItem right;
        right.nExcelID = excelID;
        right.dwCount = 1;
        right.tStart = now;
        AddFunctionalItem(right);
    };

    // Rows 6-10: the bag pages.
    const DWORD bagTag = version >= 1002 ? u32() : 1001;
    if (bagTag > 100000) return -101;
    if (bagTag != 1001 && bagTag != 1002)
    {
        OutputError(kSaveBaseLoadCode, kSaveBaseSource, __LINE__, "不被支持的道具存盘版本号%d",
                    static_cast<int>(bagTag));
        return 0;
    }
    std::vector<int32_t> pageList{UI_PANEL_ITEM_1};
    if (bagTag == 1002)
    {
        const DWORD n = u32();
        if (n > 10) return -102;
        pageList.resize(n);
        for (int32_t& page : pageList) page = i32();
    }
    if (version < 1028 && pageList.size() == 2) grantPage(440010);
    int result = readPages(pageList, -3);
    if (result != 1) return result;

    // Rows 11-14: equipment.
    if (version >= 1002) u32();
    ClearSaveLoadPanel(this, UI_PANEL_EQUIPMENT_1);
    const int32_t equipCount = i32();
    if (equipCount > kSaveBaseMaxEntries) return -4;
    for (int i = 0; i < equipCount; ++i)
    {
        SSaveItemEntry entry;
        result =
            ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_COLUMN, "读取角色文件警告! Create Equip : <%d> Failed", entry);
        if (result != 1)
        {
            OutputError(kSaveBaseLoadCode, kSaveBaseSource, __LINE__, kSaveBaseInvalidItem,
                        static_cast<int>(entry.dwExcelID));
            return result;
        }
        CKVItem* item = entry.pItem;
        if (!item) continue;
        const int slot = entry.nColumn;
        item->SetInt(39, slot);
        item->SetInt(40, 0);
        item->SetInt(108, UI_PANEL_EQUIPMENT_1);
        if (slot >= 0 && slot <= 16)
        {
            PutSaveItemIntoPanel(this, GetItemPanel(UI_PANEL_EQUIPMENT_1), UI_PANEL_EQUIPMENT_1, item, slot, 0);
            continue;
        }
        const int placed = AutoItemPutEx(item, UI_PANEL_ITEM_1, nullptr, 0);
        if (placed == 2) continue;
        if (placed == 0)
            OutputError(kSaveBaseRepairCode, kSaveBaseSource, __LINE__,
                        "一个错误的道具没有放置成功,删除了,GID<%d> ItemID<%d>", IDGlobal(),
                        static_cast<int>(entry.dwExcelID));
        DestroyObject(item);
    }
    if (version >= 1004) SetInt(205, i32());

    // Rows 15-22: the depot.
    if (version >= 1003)
    {
        const DWORD depotTag = u32();
        SDepotState& depot = m_DepotState;
        if (depotTag >= 1002)
        {
            const int32_t protect = i32();
            depot.dwFlags = protect ? (depot.dwFlags | DEPOT_FLAG_PASSWORD) : (depot.dwFlags & ~DEPOT_FLAG_PASSWORD);
            if (protect == 1)
            {
                if (depotTag >= 1003)
                {
                    const DWORD delay = static_cast<DWORD>(i32());
                    depot.dwFlags =
                        (depot.dwFlags & ~kSaveBaseDepotDelayMask) | ((delay << 5) & kSaveBaseDepotDelayMask);
                }
                ar.Read(depot.byPassword, sizeof(depot.byPassword));
            }
        }
        pageList.assign(1, UI_PANEL_PRIVATEHOME_1);
        if (depotTag == 1004)
        {
            const DWORD n = u32();
            if (n > 10000) return -103;
            pageList.resize(n);
            for (int32_t& page : pageList) page = i32();
        }
        if (version < 1028 && pageList.size() == 2) grantPage(440011);
        if ((result = readPages(pageList, -5)) != 1) return result;
    }

    // Rows 23-25: the special bag, one full stack of the listed IDs.
    if (version >= 1005)
    {
        u32();
        ClearSaveLoadPanel(this, UI_PANEL_ITEM_SPECIAL);
        const int32_t count = i32();
        if (count > kSaveBaseMaxEntries) return -6;
        for (int i = 0; i < count; ++i)
        {
            const DWORD excelID = ConvertSaveItemExcelID(u32(), version);
            const bool drop = CheckSpecialBagDuplicate(this, excelID) == 2;
            CKVItem* item = nullptr;
            if (!drop)
            {
                CItemIdentityFromRecord fromRecord;
                item = CreateItemFromTable(static_cast<int>(excelID), CREATE_ITEM_FROM_SAVE, 0, 1, 1);
            }
            if (!item)
            {
                CKVItem empty;
                result = empty.Serialize(ar);
                if (result != 1) return result;
                i32();
                i32();
                if (excelID != 0 && !drop)
                    OutputError(kSaveBaseLoadCode, kSaveBaseSource, __LINE__, kSaveBaseCreateItemFailed,
                                static_cast<int>(excelID));
                continue;
            }
            try
            {
                result = item->Serialize(ar);
                if (result != 1)
                {
                    FreeSaveLoadItem(item);
                    OutputError(kSaveBaseLoadCode, kSaveBaseSource, __LINE__, kSaveBaseInvalidItem,
                                static_cast<int>(excelID));
                    return result;
                }
                const int32_t column = i32();
                const int32_t row = i32();
                PutSaveItemIntoPanel(this, GetItemPanel(UI_PANEL_ITEM_SPECIAL), UI_PANEL_ITEM_SPECIAL, item, column,
                                     row);
            }
            catch (...)
            {
                FreeSaveLoadItem(item);
                throw;
            }
        }
    }

    // Rows 26-28: the cursor; two or more items read are deleted again.
    if (version >= 1009)
    {
        u32();
        ClearSaveLoadPanel(this, UI_PANEL_MOUSE);
        const int32_t count = i32();
        if ((result = readPanel(UI_PANEL_MOUSE, count)) != 1) return result;
        if (count > 1) ClearSaveLoadPanel(this, UI_PANEL_MOUSE);
    }

    // Rows 29-31: shortcuts.
    if (version >= 1006)
    {
        const DWORD tag = u32();
        const int32_t count = i32();
        if (count > kSaveBaseMaxEntries) return -8;
        ClearShortcutData();
        BuildShortcutData();
        for (int i = 0; i < count; ++i)
        {
            SShortcutData data;
            if (tag >= 1002) data.nLinkValue = static_cast<int32_t>(u32());
            data.nLinkPanel = i32();
            data.nLinkX = i32();
            data.nLinkY = i32();
            data.nBar = i32();
            data.nX = i32();
            data.nY = i32();
            if (tag < 1002 && data.nLinkPanel != 4 && data.nLinkPanel != 57) continue;
            GetShortcutDataList().InsertPointerGrow(new SShortcutData(data), 0);
        }
    }

    // Rows 32-33: missions.
    if (version >= 1006)
    {
        const DWORD tag = u32();
        const int lists = tag >= 1005 ? 2 : 1;
        for (int list = 0; list < lists; ++list)
        {
            MissionList& missions = GetMissionList(list);
            missions.RemoveAll();
            const DWORD count = u32();
            if (count > 2048) return -9;
            for (DWORD i = 0; i < count; ++i)
            {
                CKVAttributeMission m;
                m.SetID(i32());
                m.SetValue(i32());
                m.SetInfoID(u32());
                m.SetComplete(i32());
                m.SetNameID(tag >= 1002 ? u32() : 0xFFFFFFFFu);
                if (tag >= 1003)
                {
                    m.SetBeginTime(u32());
                    m.SetEndTime(u32());
                }
                const auto requirement = [&]
                {
                    const DWORD itemType = u32();
                    const int32_t number = i32();
                    if (itemType != 0xFFFFFFFFu) m.AddItemType(itemType, number);
                };
                if (tag == 1004) requirement();
                if (tag >= 1006) m.SetUserDelType(SaveBaseGet<uint8_t>(ar));
                if (tag >= 1007) m.SetMissionType(SaveBaseGet<uint8_t>(ar));
                if (tag >= 1005)
                {
                    const int32_t items = i32();
                    if (items > 50) return -10;
                    for (int k = 0; k < items; ++k) requirement();
                }
                if (tag < 1008 && m.GetID() == 100)
                {
                    if (m.GetValue() >= 211 && m.GetValue() <= 215) m.SetValue(210);
                    if (m.IsComplete() == 0)
                    {
                        SetInt(135, -1);
                        OutputError(kSaveBaseRepairCode, kSaveBaseSource, __LINE__,
                                    "角色UserID: <%d> 或 GlobleID: <%d> 国家ID: <%d> (Serialize())此角色存档有误!",
                                    static_cast<int>(IDUser()), IDGlobal(), -1);
                        SetInt(135, -2);
                        m.SetInfoID(MissionInfoByValue(m.GetValue()));
                    }
                    else
                    {
                        m.SetInfoID(31939);
                    }
                }
                missions.AddTail(m);
            }
        }
    }

    // Rows 34-36: the forge panel.
    if (version >= 1010)
    {
        u32();
        ClearSaveLoadPanel(this, UI_PANEL_COMPOUND);
        const int32_t count = i32();
        if (count > kSaveBaseMaxEntries) return -11;
        if ((result = readPanel(UI_PANEL_COMPOUND, count)) != 1) return result;
    }

    // Rows 37-42: reward and ranking tasks.
    if (version >= 1014)
    {
        const DWORD tag = u32();
        const int32_t count = i32();
        if (count > 50) return -12;
        SKVPlayerRewardTaskData task;
        task.Update.Reset();
        task.TableData.Clear();
        task.nTail = -1;
        for (int i = 0; i < count; ++i)
        {
            SSTOCRewardTaskUpdate& u = task.Update;
            u.nTaskID = static_cast<int32_t>(u32());
            for (int32_t* word : {&u.nValue1, &u.nValue2, &u.nValue3, &u.nValue4, &u.nValue5, &u.nValue6, &u.nValue7,
                                  &u.nValue8, &u.nValue9, &u.nValue10})
                *word = i32();
            u.dwBeginDate = u32();
            u.dwEndDate = u32();
            if (tag >= 1002) task.nTail = static_cast<int32_t>(u32());
            if (tag >= 1003) u.nValue13 = i32();
            if (tag >= 1004)
            {
                m_dwRewardTaskTimeStamp = static_cast<DWORD>(i32());
                m_dwRewardTaskCount[0] = static_cast<DWORD>(i32());
                m_dwRewardTaskCount[1] = static_cast<DWORD>(i32());
            }
            if (!GetRewardTaskDataByID(static_cast<DWORD>(u.nTaskID), task.TableData))
            {
                OutputError(kSaveBaseRepairCode, kSaveBaseSource, __LINE__, "读取悬赏任务数据表出错！悬赏任务ID <%d>",
                            u.nTaskID);
                continue;
            }
            m_RewardMissions.push_back(task);
        }
    }
    if (version >= 1020)
    {
        u32();
        const int32_t count = i32();
        if (count > 50) return -12;
        SKVPlayerSortTaskData task;
        task.Update.Reset();
        task.TableData.Clear();
        for (int i = 0; i < count; ++i)
        {
            SSTOCSortTaskUpdate& u = task.Update;
            u.nTaskID = static_cast<int32_t>(u32());
            u.nValue1 = i32();
            u.nValue2 = i32();
            u.nValue3 = i32();
            u.nValue4 = i32();
            u.dwBeginDate = u32();
            u.dwEndDate = u32();
            if (!GetSortTaskDataByID(static_cast<DWORD>(u.nTaskID), task.TableData))
            {
                OutputError(kSaveBaseRepairCode, kSaveBaseSource, __LINE__, "读取排行任务数据表出错！悬赏任务ID <%d>",
                            u.nTaskID);
                continue;
            }
            m_SortMissions.push_back(task);
        }
    }

    // Rows 43-50: sub-effect flags, special states, persistent sub-effects.
    if (version >= 1016)
    {
        const DWORD tag = u32();
        const int32_t count = i32();
        if (count > kSaveBaseFlagCount) return -13;
        SSubeffectStatus& status = GetSubEffectStatusInfo();
        const int blocks = tag >= 1008 ? 8 : 4;
        for (int b = 0; b < blocks; ++b) status.m_Bits[b] = SaveBaseGet<uint64_t>(ar);
        for (int i = 0; i < count; ++i)
        {
            const float time = SaveBaseGet<float>(ar);
            const uint8_t level = SaveBaseGet<uint8_t>(ar);
            const int8_t pk = tag >= 1004 ? SaveBaseGet<int8_t>(ar) : 0;
            const uint8_t horse = tag >= 1005 ? SaveBaseGet<uint8_t>(ar) : 0;
            if (time > 0.00001f || time < -0.00001f) status.SetFlagTime(i, time);
            if (level) status.SetFlagLv(i, level);
            if (pk) status.SetFlagPKValue(i, pk);
            if (horse) status.SetUseOnHorse(i, horse);
            if (status.GetFlagTime(i) < 4.0f)
            {
                const uint8_t stored = i < static_cast<int>(status.m_FlagLv.size()) ? status.m_FlagLv[i] : 0;
                status.SetFlag(i, 0, 1, 0, 0.0f, static_cast<int8_t>(stored), 0);
            }
        }
        if (tag >= 1002)
        {
            const int32_t states = i32();
            if (states > kSaveBaseSpecialStates) return -131;
            for (int i = 0; i < states; ++i)
            {
                int32_t time = i32();
                if (time > kSaveBaseMaxStateTime)
                {
                    OutputError(kSaveBaseRepairCode, kSaveBaseSource, __LINE__, "附加效果时间也太长了！<%d><%d><%d>",
                                time, i, IDGlobal());
                    time = kSaveBaseMaxStateTime;
                }
                LoadSpecialStateTime(i, time);
                SetSpecialStatePersonCRID(i, 0xFFFFFFFFu);
            }
        }
        const int32_t effects = i32();
        if (effects > 200) return -14;
        for (int i = 0; i < effects; ++i)
        {
            SKVPersonSubEffect effect;
            ReadSaveRecordSubEffect(ar, tag, effect);
            const CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
            if (!mng || !mng->GetEffectByID(effect.sEffect.nEffectID)) continue;
            if (effect.fRemainTime > static_cast<float>(kSaveBaseMaxStateTime))
                effect.fRemainTime = static_cast<float>(kSaveBaseMaxStateTime);
            effect.byApplied = 0;
            AddPersonSubEffect(&effect);
        }
    }

    // Rows 51-52: the reward counters.
    if (version >= 1025)
    {
        m_dwRewardTaskCount[0] = u32();
        const DWORD packed = u32();
        m_dwRewardTaskTimeStamp = packed >> 8;
        m_dwRewardTaskCount[1] = packed & 0xFFu;
    }
    return 1;
}
