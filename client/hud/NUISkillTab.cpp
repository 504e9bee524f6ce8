#include "client/hud/NUISkillTab.h"

#include <algorithm>
#include <iterator>

#include "brelix/PointerArray.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/NUISkill.h"
#include "client/hud/NUISkillEx.h"
#include "client/items/PlayerTradeDlg.h"
#include "client/items/StallBuyItemsDlg.h"
#include "client/items/StallPrepareDlg.h"
#include "client/notices/UIWindowMng.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/FormulaParameter.h"
#include "rules/functions/KVFunc_ItemData.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "win32/clock.h"

namespace
{
constexpr uint32_t kSkillTradeText = 18475;
constexpr uint32_t kSkillBlockedText = 33014;
constexpr uint16_t kSkillPickRefusedRoll = 41238;
constexpr uint16_t kSkillNoSwitchRoll = 41246;
constexpr WORD kSkillWashMessage = 4352;

CSoldier* SkillTabPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

bool SkillDlgShown(const CDlgCallLog* dlg)
{
    return dlg && dlg->IsShown();
}

SPDItem* SkillEntryAt(const CPointerArray* list, DWORD i)
{
    return list && i < list->GetNumber() ? static_cast<SPDItem*>(list->GetPointer(i)) : nullptr;
}

bool SkillEntryEmpty(const SPDItem* item)
{
    return !item || !item->IsValid();
}
}  // namespace

CSkillClockState SkillClockOf(const SPDItem* item, DWORD now, float gameTime)
{
    CSkillClockState clock;
    if (!item) return clock;
    if (item->GetSkillLevel() == 0)
    {
        clock.middleState = 2;
        return clock;
    }
    if (item->GetState() == 2)
    {
        clock.running = 1;
        clock.start = now - static_cast<DWORD>(static_cast<int64_t>((gameTime - item->m_fBeginStateTime) * 1000.0f));
        clock.length = static_cast<DWORD>(static_cast<int64_t>(item->m_fMaxStateTime * 1000.0f));
    }
    clock.middleState = item->GetState() == 1 ? 1 : item->m_nActiveState ? 0 : 2;
    if (IsSkillItemBlocked(item))
    {
        clock.middleState = 2;
        clock.bottomColor = 0x64000000u;
        clock.colorSet = 1;
    }
    return clock;
}

int IsSkillItemBlocked(const SPDItem* item)
{
    if (!item) return 1;
    const CSoldier* player = SkillTabPlayer();
    if (!player || !(player->GetPlayerRights() & 2)) return 0;
    if (item->IsItemSkill()) return 1;
    if (item->GetTrueItemType() != 41) return 0;
    return item->GetSkillType() != 5 ? 1 : 0;
}

void UseSkillInSlot(uint8_t slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !SkillTabPlayer()) return;
    SPDItem* item = data->GetPDItem(4, slot, 0);
    if (SkillEntryEmpty(item)) return;
    if (SkillDlgShown(CPlayerTradeDlg::GetInstance()) || SkillDlgShown(CStallPrepareDlg::GetInstance()) ||
        SkillDlgShown(CStallBuyItemsDlg::GetInstance()))
    {
        ShowPlainMsgBallText(kSkillTradeText);
        return;
    }
    if (item->GetSkillType() == 5) return;
    if (IsSkillItemBlocked(item))
    {
        ShowPlainMsgBallText(kSkillBlockedText);
        return;
    }
    data->UsePDItem(item);
}

void CNUISkillTab::FillSlotRows(int32_t version, int32_t rows[kSlots], int& scrollMax)
{
    std::fill(rows, rows + kSlots, -1);
    rows[20] = 0;
    rows[21] = 1;
    int shown = 20;
    switch (version)
    {
        case 0:
            shown = 2;
            scrollMax = -6;
            break;
        case 1:
            shown = 12;
            scrollMax = 7;
            break;
        case 2:
        case 9:
            shown = 13;
            scrollMax = 6;
            break;
        default:
            shown = 20;
            scrollMax = 13;
            break;
    }
    for (int s = 0; s < shown; ++s) rows[s] = s + 2;
}

int CNUISkillTab::Create()
{
    if (m_bBuilt) return 1;
    FillSlotRows(gFormulaParaSet.g_CustomVersion, m_nSlotRow, m_nScrollMax);
    m_nScrollPos = 0;
    m_bBuilt = 1;
    return 1;
}

CNUISkillTab::CNUISkillTab()
{
    std::fill(std::begin(m_nSlotRow), std::end(m_nSlotRow), -1);  // no row before Create
}

int CNUISkillTab::HasUsableSkillItem() const
{
    if (m_bUsableSkillItem) return 1;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CPointerArray* list = data ? data->GetPDItemPanel(4) : nullptr;
    if (!list) return 0;
    const DWORD count = std::min<DWORD>(list->GetNumber(), kSlots);
    for (DWORD i = 0; i < count; ++i)
    {
        const SPDItem* item = SkillEntryAt(list, i);
        if (SkillEntryEmpty(item)) continue;
        const SPDItemPos& pos = item->GetConstCurPos();
        if (pos.nPanel != 4 || pos.byX >= kSlots || m_nSlotRow[pos.byX] == -1) continue;
        if (item->IsCanUse() && item->GetSkillIsCanOnHorse() == 1) return 1;
    }
    return 0;
}

void CNUISkillTab::SetScrollPos(int pos)
{
    m_nScrollPos = std::clamp(pos, 0, std::max(m_nScrollMax, 0));
}

int CNUISkillTab::SlotOfRow(int row) const
{
    for (int s = 0; s < kSlots; ++s)
        if (m_nSlotRow[s] != -1 && m_nSlotRow[s] == row + m_nScrollPos) return s;
    return -1;
}

void CNUISkillTab::UpdateWashButtons()
{
    for (SSkillRowView& row : m_Rows) row.washShown = 0;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CPointerArray* list = data ? data->GetPDItemPanel(4) : nullptr;
    if (!list) return;
    if (data->GetSkillPointWash() < 1 && data->IsCanWashSkillPoint() == 0) return;
    const DWORD count = std::min<DWORD>(list->GetNumber(), kSlots);
    auto touch = [&](int i, int show)
    {
        const SPDItem* item = SkillEntryAt(list, static_cast<DWORD>(i));
        if (SkillEntryEmpty(item)) return;
        const SPDItemPos& pos = item->GetConstCurPos();
        if (pos.nPanel != 4 || pos.byX >= kSlots || m_nSlotRow[pos.byX] == -1) return;
        if (!item->IsSkillCanLevelDown()) return;
        const int row = m_nSlotRow[pos.byX] - m_nScrollPos;
        if (row < 0 || row >= kRows) return;
        m_Rows[row].washShown = show;
    };
    uint32_t sum = 0;
    int group = 0;
    for (int i = 0; i < 23 && static_cast<DWORD>(i) < count; ++i)
    {
        const SPDItem* item = SkillEntryAt(list, static_cast<DWORD>(i));
        if (SkillEntryEmpty(item)) continue;
        sum += static_cast<uint32_t>(item->GetSkillLevel());
        ++group;
        const SPDItem* next = SkillEntryAt(list, static_cast<DWORD>(i + 1));
        if (SkillEntryEmpty(next) || next->GetNeedStudy() == item->GetNeedStudy()) continue;
        const bool allowed = next->GetNeedStudy() < sum || static_cast<uint32_t>(data->GetStudyAbility()) == sum;
        if (allowed)
            for (int j = i - group + 1; j <= i; ++j) touch(j, 1);
        else
            for (int j = i; j >= 0; --j) touch(j, 0);
        group = 0;
    }
}

void CNUISkillTab::Refresh()
{
    Record("Refresh");
    if (!m_bBuilt) return;
    if (CNUISkillEx* bar = CNUISkillEx::GetInstance(); bar && bar->IsShown()) bar->RefreshSkillIcons();
    if (!IsShown()) return;
    for (SSkillRowView& row : m_Rows) row = SSkillRowView();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CPointerArray* list = data ? data->GetPDItemPanel(4) : nullptr;
    if (!list) return;
    UpdateWashButtons();
    const DWORD count = std::min<DWORD>(list->GetNumber(), kSlots);
    for (DWORD i = 0; i < count; ++i)
    {
        const SPDItem* item = SkillEntryAt(list, i);
        if (SkillEntryEmpty(item)) continue;
        const SPDItemPos& pos = item->GetConstCurPos();
        if (pos.nPanel != 4 || pos.byX >= kSlots || m_nSlotRow[pos.byX] == -1) continue;
        const int row = m_nSlotRow[pos.byX] - m_nScrollPos;
        if (row < 0 || row >= kRows) continue;
        SSkillRowView& view = m_Rows[row];
        const int level = item->GetSkillLevel();
        view.slot = pos.byX;
        view.level = level;
        view.iconID = level > 0 ? item->GetSkillIconID() : item->GetSkillGrayIconID();
        view.levelUpShown = item->IsSkillCanLevelUp() && level < GetSkillMaxLevel(item->GetSkillID()) ? 1 : 0;
        view.levelShown = pos.byX < 20 ? 1 : 0;
    }
}

void CNUISkillTab::ClickIcon(int row, int code)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bBuilt || !data || data->GetPDItem(0, 0, 0)) return;
    const int slot = SlotOfRow(row);
    if (slot < 0) return;
    if (code == 3)
    {
        UseSkillInSlot(static_cast<uint8_t>(slot));
        return;
    }
    if (code != 1) return;
    SPDItem* item = data->GetPDItem(4, slot, 0);
    if (SkillEntryEmpty(item)) return;
    if (item->GetSkillType() == 5)
    {
        data->SetRollMessage(kSkillPickRefusedRoll, 0, -1, nullptr, 0);
        return;
    }
    if (item->GetSkillLevel() == 0 && slot < 20) return;
    data->TakeupPDItem(item, 1);
}

void CNUISkillTab::ClickLevelUp(int row)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bBuilt || !data) return;
    const int slot = SlotOfRow(row);
    SPDItem* item = slot < 0 ? nullptr : data->GetPDItem(4, slot, 0);
    if (SkillEntryEmpty(item)) return;
    const int level = item->GetSkillLevel();
    if ((item->IsSkillCanLevelUp() && level < 10) || level <= GetSkillMaxLevel(item->GetSkillID()))
        data->SendAddSkillStepMsgToServer(slot, level);
}

void CNUISkillTab::ClickWash(int row)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bBuilt || !data) return;
    const int slot = SlotOfRow(row);
    SPDItem* item = slot < 0 ? nullptr : data->GetPDItem(4, slot, 0);
    if (SkillEntryEmpty(item) || !item->IsSkillCanLevelDown()) return;
    SYS_Message(kSkillWashMessage, 0, static_cast<WORD>(slot), 1, nullptr, 0);
}

void CNUISkillTab::DbClickIcon(int row)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = SkillTabPlayer();
    if (!m_bBuilt || !data || !player || data->GetPDItem(0, 0, 0)) return;
    const int slot = SlotOfRow(row);
    SPDItem* item = slot < 0 ? nullptr : data->GetPDItem(4, slot, 0);
    if (SkillEntryEmpty(item) || item->GetSkillLevel() <= 0) return;
    if (item->IsCanActiveSkill())
    {
        if (player->GetPlayerRights() & 2) return;
        if (item->m_nActiveState)
            data->ActivePDItem(item, 0);
        else if (data->GetNumbActiveSkillItem() > 0)
            data->ActivePDItem(item, 1);
        return;
    }
    const int type = item->GetSkillType();
    if (data->GetNumbActiveSkillItem() > 0 && type != 1 && type != 7 && type != 8)
        data->SetRollMessage(kSkillNoSwitchRoll, 0, -1, nullptr, 0);
}

void CNUISkillTab::MouseOn(int x, int y, int wheel)
{
    if (!m_bBuilt || x < 16 || x > 272 || y < 72 || y > 410 || wheel == 0) return;
    const int before = m_nScrollPos;
    if (wheel > 0 && m_nScrollPos > 0) --m_nScrollPos;
    if (wheel < 0 && m_nScrollPos < m_nScrollMax) ++m_nScrollPos;
    if (m_nScrollPos != before) Refresh();
}
