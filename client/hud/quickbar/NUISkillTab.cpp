#include "client/hud/quickbar/NUISkillTab.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "brelix/PointerArray.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/notices/UIWindowMng.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/records/SkillRows.h"
#include "system/actor/libs/IconLib.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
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

template <class D>
bool SkillDlgShown(const D* dlg)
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

constexpr DWORD kTipWhite = 0xFFFFFFFFu;
constexpr DWORD kTipRed = 0xFFB21900u;

void SkillTipLine(UI_ITEM_TOOTIPS_DESC* tip, const char16_t* text, DWORD color, DWORD pic = 0)
{
    tip->AddString(text ? text : u"", color, 0, 0, 0, pic);
}

std::u16string SkillTipNumber(int64_t v)
{
    const std::string narrow = std::to_string(v);
    return std::u16string(narrow.begin(), narrow.end());
}

// "<text>: <n>" (or "<text>:0" when zero is asked), at most 63 characters.
std::u16string SkillTipValue(uint32_t textID, int64_t value, bool plainZero)
{
    const char16_t* text = Quillet_GetStringW(textID);
    std::u16string line = text ? text : u"";
    line += plainZero ? u":0" : u": " + SkillTipNumber(value);
    if (line.size() > 63) line.resize(63);
    return line;
}

// The number of column 1 in the first study-table row whose column 0 is the key; -1 without
// the table, 0 when no row has the key.
int SkillStudyPoints(int key)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SKILL_STUDY, nullptr);
    if (!table) return -1;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int column0 = 0;
        table->Get(row, 0, column0, -1);
        if (column0 != key) continue;
        int points = 0;
        table->Get(row, 1, points, 0);
        return points;
    }
    return 0;
}

// The study key of a skill level (the level entry's value as a whole number; 0 beyond the
// entries or out of range).
int SkillLevelStudyKey(const CKVNewSkill& skill, int level)
{
    if (level < 0 || level >= SKVSkillData::LEVEL_COUNT) return 0;
    const float value = skill.GetData().Levels[level].fLevelValue;
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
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

int SetIconPicture(CUIWndBase* picture, DWORD iconID)
{
    CIconLib* icons = CIconLib::GetIconLib();
    const SIcon* icon = icons ? icons->GetSafeIcon(iconID) : nullptr;
    if (!icon) return 0;
    auto* pic = dynamic_cast<CUICtrlPic*>(picture);
    if (pic && g_SysGobals.pUITexMng)
        pic->SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()),
                    static_cast<int>(icon->GetV()), static_cast<int>(icon->GetW()), static_cast<int>(icon->GetH()), 256,
                    256);
    return 1;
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
    if (!InitUIWindow("NUI_SKILL")) return 0;
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(267, 67);
    CUIWndDialog::ShowWindow(0);
    SetScreenMoveRange();
    for (int r = 0; r < kRows; ++r)
    {
        if (CUIWndBase* icon = GetChild(60 + r))
        {
            icon->RegistryWindow();
            icon->DisableWindow(0);
        }
        if (CUIWndBase* wash = GetChild(98 + r)) wash->ShowWindow(0);
    }
    CUIWndBase* skillRadio = GetChild(119);
    CUIWndBase* faceRadio = GetChild(120);
    if (skillRadio && faceRadio && skillRadio->IsRadioButton() && faceRadio->IsRadioButton())
    {
        GetRadioButton(119).AddChild(&GetRadioButton(120));
        GetRadioButton(119).SetState(1);
        // This tab's selector shows its normal face, the other one its pressed face; both
        // captions are black.
        GetRadioButton(119).LockPicState(0);
        GetRadioButton(120).LockPicState(1);
        for (const DWORD id : {119u, 120u}) GetRadioButton(id).SetCaptionColor(0xFF000000u, 0);
    }
    static constexpr struct
    {
        int child;
        uint32_t text;
    } kSkillCaptions[] = {{119, 2153}, {120, 2171}, {90, 2208}, {92, 6815}, {87, 2153}, {88, 2093}, {117, 7203}};
    for (const auto& c : kSkillCaptions) SetChildWndCaption(static_cast<DWORD>(c.child), Quillet_GetStringW(c.text));
    FillSlotRows(gFormulaParaSet.g_CustomVersion, m_nSlotRow, m_nScrollMax);
    m_nScrollPos = 0;
    if (CUIWndBase* bar = GetChild(97); bar && bar->IsScrollBar())
    {
        CUICtrlScrollBar& scroll = GetScrollBar(97);
        scroll.SetRange(0, m_nScrollMax < 0 ? 0 : m_nScrollMax, kRows);
        scroll.SetPos(0);
        scroll.AttachScrollBarEvent(this);
        if (m_nScrollMax < 0) scroll.ShowWindow(0);
    }
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    m_bBuilt = 1;
    return 1;
}

CNUISkillTab::CNUISkillTab()
{
    m_IconCache.m_bSort = 1;
    m_IconCache.m_pfnCmp = [](const SSkillIconPic* a, const SSkillIconPic* b) {
        return a->id < b->id ? -1 : a->id > b->id ? 1 : 0;
    };
    m_IconCache.m_pfnSwap = [](SSkillIconPic* a, SSkillIconPic* b, SSkillIconPic* temp)
    {
        *temp = *a;
        *a = *b;
        *b = *temp;
    };
    std::fill(std::begin(m_nSlotRow), std::end(m_nSlotRow), -1);  // no row before Create
}

CNUISkillTab::~CNUISkillTab()
{
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

void CNUISkillTab::SetRowTips(int row, const UI_ITEM_TOOTIPS_DESC* tip)
{
    for (int child : {60 + row, 69 + row, 107 + row})
    {
        CUIWndBase* wnd = GetChild(child);
        if (!wnd) continue;
        if (tip)
            wnd->SetItemTips(tip, UI_TIPSPOS_5);
        else
            wnd->SetItemTipsPoint(nullptr);
    }
}

void CNUISkillTab::ShowRows()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    for (int r = 0; r < kRows; ++r)
    {
        const SSkillRowView& view = m_Rows[r];
        const SPDItem* item = data && view.slot >= 0 ? data->GetPDItem(4, view.slot, 0) : nullptr;
        const std::string level = std::to_string(view.level);
        const std::u16string levelText(level.begin(), level.end());
        SetChildWndCaption(static_cast<DWORD>(69 + r), item ? Quillet_GetStringW(item->GetSkillNameID()) : u"");
        SetChildWndCaption(static_cast<DWORD>(78 + r), item && view.levelShown ? levelText.c_str() : u"");
        if (CUIWndBase* up = GetChild(107 + r)) up->ShowWindow(view.levelUpShown);
        if (CUIWndBase* wash = GetChild(98 + r)) wash->ShowWindow(view.washShown);
    }
}

void CNUISkillTab::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child, button);
}

void CNUISkillTab::DbClick(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildDbClick(child);
}

void CNUISkillTab::OnChildClick(int child, DWORD button)
{
    CNUISkill* window = CNUISkill::GetInstance();
    if (child == 0)
    {
        if (window) window->CloseFromInside();
        return;
    }
    if (child == 120)
    {
        if (window) window->SelectTab(1);
        return;
    }
    if (child >= 60 && child < 60 + kRows)
        ClickIcon(child - 60, static_cast<int>(button));
    else if (child >= 107 && child < 107 + kRows)
        ClickLevelUp(child - 107);
    else if (child >= 98 && child < 98 + kRows)
        ClickWash(child - 98);
}

void CNUISkillTab::OnChildDbClick(int child)
{
    if (child >= 60 && child < 60 + kRows)
        DbClickIcon(child - 60);
    else if (child == 0 || child == 120)
        OnChildClick(child, 1);
}

void CNUISkillTab::KeyDown(int, int, int, int)
{
    if (CNUISkill* window = CNUISkill::GetInstance()) window->SwitchTabByKey();
}

void CNUISkillTab::ChanageScrollBar()
{
    if (CUIWndBase* bar = GetChild(97); !bar || !bar->IsScrollBar()) return;
    SetScrollPos(static_cast<int>(GetScrollBar(97).GetPos()));
    Refresh();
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
    ++m_nRefreshed;
    if (!m_bBuilt) return;
    if (CNUISkillEx* bar = CNUISkillEx::GetInstance(); bar && bar->IsShown()) bar->RefreshSkillIcons();
    if (!IsShown()) return;
    for (SSkillRowView& row : m_Rows) row = SSkillRowView();
    for (int r = 0; r < kRows; ++r) SetRowTips(r, nullptr);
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
        const int level = item->GetSkillLevel();
        const DWORD iconID = level > 0 ? item->GetSkillIconID() : item->GetSkillGrayIconID();
        // A missing icon ends the refresh; without an icon library (headless) rows have no pictures.
        if (!SetIconPicture(GetChild(60 + row), iconID) && CIconLib::GetIconLib()) break;
        SSkillRowView& view = m_Rows[row];
        view.slot = pos.byX;
        view.level = level;
        view.iconID = iconID;
        view.levelUpShown = item->IsSkillCanLevelUp() && level < GetSkillMaxLevel(item->GetSkillID()) ? 1 : 0;
        view.levelShown = pos.byX < 20 ? 1 : 0;
        UI_ITEM_TOOTIPS_DESC tip;
        if (BuildSkillTooltip(&tip, const_cast<SPDItem*>(item), static_cast<int>(i), nullptr, 1)) SetRowTips(row, &tip);
    }
    ShowRows();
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

void CNUISkillTab::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!m_bBuilt || x < 16 || x > 272 || y < 72 || y > 410 || wheel == 0) return;
    const int before = m_nScrollPos;
    if (wheel > 0 && m_nScrollPos > 0) --m_nScrollPos;
    if (wheel < 0 && m_nScrollPos < m_nScrollMax) ++m_nScrollPos;
    if (m_nScrollPos != before) Refresh();
}

DWORD CNUISkillTab::GetSkillIconPic(const SPDItem* item)
{
    if (!item) return 0;
    SSkillIconPic key;
    key.id = static_cast<int32_t>(item->GetExcelID());
    const int at = m_IconCache.Find(&key, 0, m_IconCache.m_nCount - 1);
    if (at >= 0) return m_IconCache.GetAt(at)->picture;
    CIconLib* icons = CIconLib::GetIconLib();
    const SIcon* icon = icons ? icons->GetSafeIcon(item->GetSkillTypeIconID()) : nullptr;
    if (icon && CUIDriver::s_pDriver)
        key.picture = CUIDriver::s_pDriver->BuildPic(
            icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()), static_cast<int>(icon->GetV()),
            static_cast<int>(icon->GetW()), static_cast<int>(icon->GetH()), 256, 256);
    m_IconCache.Insert(m_IconCache.m_nCount, &key);
    return key.picture;
}

int CNUISkillTab::BuildSkillTooltip(UI_ITEM_TOOTIPS_DESC* tooltip, SPDItem* item, int slot, const SPDItem* reserved,
                                    int withNextLevel)
{
    if (!tooltip) return 0;
    tooltip->ClearString();
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = SkillTabPlayer();
    if (!item || !data || !player) return 0;
    AddItemTipsTitle(item, tooltip, reserved);
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    const CKVNewSkill* skill = skills ? skills->GetSkillByExcelID(item->GetExcelID()) : nullptr;
    if (!skill) return 0;

    SkillTipLine(tooltip, Quillet_GetStringW(item->GetSkillNameID()), kTipWhite, GetSkillIconPic(item));
    tooltip->SetLastLineGap(10);
    const int level = item->GetSkillLevel();
    SkillTipLine(tooltip, SkillTipValue(6492, level, level <= 0).c_str(), level > 0 ? kTipWhite : kTipRed);
    const DWORD need = item->GetNeedStudy();
    if (static_cast<int32_t>(need) > 0)
    {
        const bool short_ = data->GetStudyAbility() < static_cast<int>(need);
        SkillTipLine(tooltip, SkillTipValue(4640, need, false).c_str(), short_ ? kTipRed : kTipWhite);
    }
    if (item->GetSkillIsCanOnHorse() == 1) SkillTipLine(tooltip, Quillet_GetStringW(26739), kTipWhite);
    if (player->GetProLevel() == 0 && slot > 15 && slot != 20 && slot != 21)
    {
        std::u16string line = Quillet_GetStringW(4512) ? Quillet_GetStringW(4512) : u"";
        const char16_t* profession = GetProfessionText(static_cast<uint32_t>(player->GetProfession()), 1);
        line += profession ? profession : u"";
        SkillTipLine(tooltip, line.c_str(), kTipRed);
    }
    if (static_cast<int32_t>(item->GetSkillEffectID()) > 0)
    {
        const char16_t* effect = Quillet_GetStringW(item->GetSkillEffectID());
        const char16_t* none = Quillet_GetStringW(15946);
        if (std::u16string_view(effect ? effect : u"") != std::u16string_view(none ? none : u""))
            SkillTipLine(tooltip, effect, kTipWhite);
    }
    tooltip->SetLastLineGap(10);
    if (withNextLevel && item->IsSkillCanLevelUp() && level >= 1 && level <= 19)
    {
        SkillTipLine(tooltip, Quillet_GetStringW(1948), kTipWhite);
        const int points = SkillStudyPoints(SkillLevelStudyKey(*skill, level));
        if (points < 0) return 0;
        const char16_t* pattern = Quillet_GetStringW(56164);
        std::u16string line = pattern ? pattern : u"";
        if (const size_t at = line.find(u"&001"); at != std::u16string::npos)
            line.replace(at, 4, SkillTipNumber(points));
        SkillTipLine(tooltip, line.c_str(), kTipWhite);
        SkillTipLine(tooltip, Quillet_GetStringW(item->GetSkillNextLevelEffectID()), kTipWhite);
        tooltip->SetLastLineGap(10);
    }
    if (item->GetSkillInfoID() != 0xFFFFFFFFu)
        SkillTipLine(tooltip, Quillet_GetStringW(item->GetSkillInfoID()), kTipWhite);
    return 1;
}
