#include "client/hud/quickbar/NUIQuickBar.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "base/math/TruncToInt.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIAttribute.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"

namespace
{
constexpr uint32_t kQuickBlockedText = 33014;
constexpr uint32_t kQuickTradeText = 18475;
constexpr uint32_t kQuickGhostText = 1932;
constexpr uint32_t kQuickGhostCaption = 18557;
constexpr DWORD kQuickPutFailSound = 570;
constexpr int kQuickLevelRoll = 7938;
constexpr int kQuickAutoUseOffScene = 170;
constexpr int kQuickShortcutKind = 42;

CSoldier* QuickBarPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

template <class D>
bool QuickDialogShown(const D* dlg)
{
    return dlg && dlg->IsShown();
}

// The player trade, stall and stall-purchase dialogs stop skill uses.
bool QuickTradeOrStallShown()
{
    return QuickDialogShown(CPlayerTradeDlg::GetInstance()) || QuickDialogShown(CStallPrepareDlg::GetInstance()) ||
           QuickDialogShown(CStallBuyItemsDlg::GetInstance());
}

std::u16string QuickNumberText(uint64_t v)
{
    const std::string narrow = std::to_string(v);
    return std::u16string(narrow.begin(), narrow.end());
}

std::u16string QuickSignedText(int64_t v)
{
    const std::string narrow = std::to_string(v);
    return std::u16string(narrow.begin(), narrow.end());
}

// The modifier text and key name of a shortcut function's first key; empty without a key.
std::u16string QuickSlotKeyText(int shortcut)
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse) return u"";
    int count = 0;
    const SShortcutFunctionInfo* list = mouse->GetShortCut().GetFunctionList(count);
    if (!list || shortcut < 0 || shortcut >= count || !list[shortcut].nKey) return u"";
    static constexpr uint32_t kModifiers[5][2] = {{0, 0}, {5106, 0}, {5107, 0}, {5108, 0}, {5106, 5107}};
    std::u16string text;
    const int flags = list[shortcut].nKeyFlags;
    if (flags >= 0 && flags < 5)
        for (uint32_t id : kModifiers[flags])
            if (id)
                if (const char16_t* part = Quillet_GetStringW(id)) text += part;
    if (const char16_t* name = CNUIControl::GetKeyName(list[shortcut].nKey)) text += name;
    return text;
}

// The experience of a level; 0 without the level table.
uint64_t QuickLevelNeed(int level)
{
    return GetLevelExpNeed(level);
}
}  // namespace

uint64_t GetLevelExpNeed(int)
{
    return 0;
}

int CSkillUsePacer::Accept(DWORD now)
{
    if (!m_bStarted)
    {
        m_bStarted = 1;
        m_dwLast = now;
        return 0;
    }
    if (static_cast<DWORD>(now - m_dwLast) < kGapMs) return 0;
    m_dwLast = now;
    return 1;
}

CNUIQuickBar::CNUIQuickBar() : m_Command(this) {}

CNUIQuickBar::~CNUIQuickBar() = default;

namespace
{
// Slot i of the current page, when its true item exists.
template <int Slot>
void QuickKeyUseSlot()
{
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!bar || !data) return;
    if (data->GetTruePDItem(bar->GetCurrentPage(), Slot, 0) || bar->IsUsedUp(bar->GetCurrentPage(), Slot))
        bar->UseSlot(bar->GetCurrentPage(), Slot);
}

void QuickKeyUseExtra()
{
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->UseSlot(8, 0);
}

void QuickKeyExpand()
{
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->ToggleExpand();
}

template <int Page>
void QuickKeyPage()
{
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->SelectPage(Page);
}

template <int... Slots>
void BindQuickSlotKeys(CMirvaneShortCut& keys, std::integer_sequence<int, Slots...>)
{
    ((keys.SetFucntionList(&QuickKeyUseSlot<Slots>, 8 + 2 * Slots),
      keys.SetFucntionList(&QuickKeyUseSlot<Slots>, 9 + 2 * Slots)),
     ...);
}
}  // namespace

void CNUIQuickBar::BindSlotKeys()
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse) return;
    CMirvaneShortCut& keys = mouse->GetShortCut();
    BindQuickSlotKeys(keys, std::make_integer_sequence<int, 10>());
    keys.SetFucntionList(&QuickKeyUseExtra, 28);
    keys.SetFucntionList(&QuickKeyUseExtra, 29);
    keys.SetFucntionList(&QuickKeyExpand, 32);
    keys.SetFucntionList(&QuickKeyExpand, 33);
    keys.SetFucntionList(&QuickKeyPage<5>, 34);
    keys.SetFucntionList(&QuickKeyPage<5>, 35);
    keys.SetFucntionList(&QuickKeyPage<6>, 36);
    keys.SetFucntionList(&QuickKeyPage<6>, 37);
    keys.SetFucntionList(&QuickKeyPage<7>, 38);
    keys.SetFucntionList(&QuickKeyPage<7>, 39);
}

namespace
{
void QuickActivate(CUIWndBase* child)
{
    if (!child) return;
    child->RegistryWindow();
    child->DisableWindow(0);
}

void QuickShow(CUIWndBase* child, int show)
{
    if (child) child->ShowWindow(show);
}
}  // namespace

int CNUIQuickBar::InitDialog()
{
    if (m_bLaidOut) return 1;
    // The bar is laid out once per run: the slot functions and the binding table with it.
    BindSlotKeys();

    LONG screenW = 0, screenH = 0;
    if (CModuleMng* mng = CModuleMng::GetModuleMng())
    {
        screenW = static_cast<LONG>(mng->GetWinCx());
        screenH = static_cast<LONG>(mng->GetWinCy());
    }
    else
    {
        screenW = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        screenH = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    }
    if (!InitUIWindow("NUI_QUICKBAR")) return 0;
    const LONG barX = (screenW - static_cast<LONG>(GetWindowWidth())) / 2;
    const LONG barY = screenH + 1 - static_cast<LONG>(GetWindowHeight());
    SetWindowPosition(barX, barY);

    // The request dialog stands on child 31, right edges aligned.
    if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance())
        if (const CUIWndBase* anchor = GetChild(31))
            ask->SetWindowPosition(barX + anchor->Right() - static_cast<LONG>(ask->GetWindowWidth()),
                                   barY + anchor->Top() - static_cast<LONG>(ask->GetWindowHeight()));

    if (m_Command.InitDialog())
    {
        const CUIWndBase* anchor = GetChild(38);
        const LONG right = barX + (anchor ? anchor->Right() : static_cast<LONG>(GetWindowWidth()));
        m_Command.SetWindowPosition(right - static_cast<LONG>(m_Command.GetWindowWidth()),
                                    barY - static_cast<LONG>(m_Command.GetWindowHeight()) + 3);
    }
    if (m_Expand.InitDialog())
    {
        const CUIWndBase* anchor = GetChild(35);
        const LONG right = barX + (anchor ? anchor->Right() : static_cast<LONG>(GetWindowWidth()));
        m_Expand.SetWindowPosition(right - static_cast<LONG>(m_Expand.GetWindowWidth()),
                                   barY - static_cast<LONG>(m_Expand.GetWindowHeight()));
    }
    if (screenW != 800 || screenH != 600)
    {
        if (m_LeftWin.InitDialog("NUI_QUICKBAR_LEFT"))
            m_LeftWin.SetWindowPosition(
                barX - static_cast<LONG>(m_LeftWin.GetWindowWidth()),
                barY + static_cast<LONG>(GetWindowHeight()) - static_cast<LONG>(m_LeftWin.GetWindowHeight()));
        if (m_RightWin.InitDialog("NUI_QUICKBAR_RIGHT"))
            m_RightWin.SetWindowPosition(
                barX + static_cast<LONG>(GetWindowWidth()),
                barY + static_cast<LONG>(GetWindowHeight()) - static_cast<LONG>(m_RightWin.GetWindowHeight()));
    }
    else if (m_UpWin.InitDialog("NUI_QUICKBAR_UP"))
        m_UpWin.SetWindowPosition(782, 516);
    if (!m_OpenSystem.InitDialog()) return 0;

    for (int i = 4; i <= 13; ++i)
    {
        CUIWndBase* child = GetChild(i);
        if (!child || !child->IsProgress()) return 0;
        CUICtrlProgressBar& segment = GetProgressBar(static_cast<DWORD>(i));
        segment.SetRange(0, kSegmentRange);
        segment.SetPos(0);
    }
    EnableQuickBarButton(GetChild(30), 0);
    if (gFormulaParaSet.g_CustomVersion < 9 || g_CfgMirvane.m_Game.g_DefaultLanguage == LANGUAGE_ENGLISH)
        QuickShow(GetChild(32), 0);
    if (CNUIPlayerState* state = CNUIPlayerState::GetInstance(); state && !state->IsCreated()) state->Create();
    for (int child : {5, 4, 10, 11, 6, 7, 2, 3, 1}) SetCommandButton(child, m_Command.GetCommandChild(child));
    if (CUIWndBase* b = GetChild(38)) b->SetTootips(Quillet_GetStringW(1933));
    if (CUIWndBase* b = GetChild(37)) b->SetTootips(Quillet_GetStringW(1930));
    QuickShow(GetCommandButton(5), 0);
    QuickShow(m_pPKButtons[1], 0);
    QuickShow(m_pPKButtons[2], 0);
    QuickShow(GetCommandButton(10), 0);
    QuickShow(GetChild(37), 0);

    for (int i = 14; i <= 24; ++i) QuickActivate(GetChild(i));
    for (int i = 4; i <= 13; ++i) QuickActivate(GetChild(i));
    SetSegmentTips();

    m_bLaidOut = 1;
    ShowWindow(1);
    RefreshPageButtons();
    if (CMouseInput::GetStaticMouseInput()) BindShortcutFunctions();
    return 1;
}

void CNUIQuickBar::SetSegmentTips()
{
    const uint32_t text = g_CfgMirvane.m_UI.ui_HideExpDetailData ? 17759u : 17760u;
    for (int i = 4; i <= 13; ++i)
        if (CUIWndBase* segment = GetChild(i)) segment->SetTootips(Quillet_GetStringW(text));
}

void CNUIQuickBar::RefreshPageButtons()
{
    if (!m_bLaidOut) return;
    for (int child = 33; child <= 35; ++child) QuickShow(GetChild(child), child - 28 == m_nCurrentPage ? 1 : 0);
    // The expand bar's page buttons: 30/31 page 5, 32/33 page 6, 34/35 page 7 (row 1, row 2).
    const int row1 = Row1Page(m_nCurrentPage);
    const int row2 = Row2Page(m_nCurrentPage);
    for (int child = 30; child <= 35; ++child)
    {
        const int page = 5 + (child - 30) / 2;
        const bool rowOne = (child - 30) % 2 == 0;
        const int shown = (rowOne && page == row1) || (!rowOne && page == row2) ? 1 : 0;
        QuickShow(m_Expand.GetChild(child), shown);
    }
}

void CNUIQuickBar::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) ClickChild(child, static_cast<int>(button));
}

void CNUIQuickBar::DbClick(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) DbClickChild(child);
}

void CNUIQuickBar::ShowWindow(int show)
{
    if (!m_bLaidOut) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (show)
    {
        if (data && m_bExpandShown)
        {
            data->OpenPanel(Row1Page(m_nCurrentPage));
            data->OpenPanel(Row2Page(m_nCurrentPage));
        }
        if (data) data->OpenPanel(m_nCurrentPage);
        RefreshAllSlots();
        ToggleCommandBar();
        CUIWndDialog::ShowWindow(1);
        return;
    }
    if (data && m_bExpandShown)
    {
        data->ClosePanel(Row1Page(m_nCurrentPage));
        data->ClosePanel(Row2Page(m_nCurrentPage));
    }
    if (m_bExpandShown) m_Expand.ShowWindow(0);
    m_bExpandShown = 0;
    // The command bar goes with the bar, so that the next showing, which flips it, shows it
    // again: leaving the world closes every window and each entry shows the bar once.
    if (m_bCommandShown) ToggleCommandBar();
    if (data) data->ClosePanel(m_nCurrentPage);
    CUIWndDialog::ShowWindow(0);
}

// --- slots ---------------------------------------------------------------------------------

SQuickSlotView* CNUIQuickBar::SlotViewFor(int panel, int slot)
{
    if (panel == 8) return slot == 0 ? &m_ExtraSlot : nullptr;
    if (slot < 0 || slot >= 10) return nullptr;
    if (panel == m_nCurrentPage) return &m_MainSlots[slot];
    if (!m_bExpandShown) return nullptr;
    if (panel == Row1Page(m_nCurrentPage)) return &m_Row1Slots[slot];
    if (panel == Row2Page(m_nCurrentPage)) return &m_Row2Slots[slot];
    return nullptr;
}

const SQuickSlotView* CNUIQuickBar::GetSlotView(int panel, int slot) const
{
    return const_cast<CNUIQuickBar*>(this)->SlotViewFor(panel, slot);
}

int CNUIQuickBar::IsSlotItemBlocked(const SPDItem* trueItem)
{
    if (!trueItem) return 1;
    const CSoldier* player = QuickBarPlayer();
    if (!player || !(player->GetPlayerRights() & 2)) return 0;
    if (trueItem->IsItemSkill()) return 1;
    return trueItem->GetTrueItemType() == 41 && trueItem->GetSkillType() != 5 ? 1 : 0;
}

void CNUIQuickBar::RefreshSlot(int panel, int x, int)
{
    if (x >= 10) return;
    SQuickSlotView* view = SlotViewFor(panel, x);
    if (!view) return;
    RefreshSlotView(panel, x, *view);
    ShowSlotClock(*view);
}

void CNUIQuickBar::ShowSlotClock(SQuickSlotView& view)
{
    CUICtrlClock& clock = view.clock;
    clock.SetBottomBkColor(view.overlayColor);
    clock.SetMiddleState(view.overlayMode);
    clock.SetPillNumb(view.count);
    clock.SetShortcutString(view.keyText.c_str());
    if (!view.clockRunning)
        clock.GetColorClock().StopClock();
    else if (clock.GetColorClock().GetBeginTime() != view.clockStart ||
             clock.GetColorClock().GetClockCycle() != view.clockLength)
        clock.GetColorClock().SetClock(view.clockStart, view.clockLength);
}

void CNUIQuickBar::RenderSlotClocks(int expandRows, LONG x, LONG y)
{
    const auto draw = [x, y](SQuickSlotView& view, const CUIWndBase* picture)
    {
        if (picture && picture->IsRender())
            view.clock.Render(static_cast<int>(x + picture->GetX()), static_cast<int>(y + picture->GetY()));
    };
    if (expandRows)
    {
        if (!m_bExpandShown) return;
        for (int slot = 0; slot < 10; ++slot)
        {
            draw(m_Row1Slots[slot], m_Expand.GetChild(10 + slot));
            draw(m_Row2Slots[slot], m_Expand.GetChild(20 + slot));
        }
        return;
    }
    for (int slot = 0; slot < 10; ++slot) draw(m_MainSlots[slot], GetChild(14 + slot));
    draw(m_ExtraSlot, GetChild(24));
}

CUIWndBase* CNUIQuickBar::SlotPictureFor(int panel, int slot)
{
    if (panel == 8) return slot == 0 ? GetChild(24) : nullptr;
    if (slot < 0 || slot >= 10) return nullptr;
    if (panel == m_nCurrentPage) return GetChild(14 + slot);
    if (!m_bExpandShown) return nullptr;
    if (panel == Row1Page(m_nCurrentPage)) return m_Expand.GetChild(10 + slot);
    if (panel == Row2Page(m_nCurrentPage)) return m_Expand.GetChild(20 + slot);
    return nullptr;
}

namespace
{
// The icon of a slot entry: texture id and rectangle (0xFFFFFFFF texture: none).
struct SQuickIcon
{
    DWORD texture = 0xFFFFFFFFu;
    int32_t rect[4] = {};
};

SQuickIcon QuickIconFromLib(DWORD iconID)
{
    SQuickIcon out;
    CIconLib* icons = CIconLib::GetIconLib();
    const SIcon* icon = icons ? icons->GetSafeIcon(iconID) : nullptr;
    if (!icon) return out;
    out.texture = icon->GetTextureID();
    out.rect[0] = static_cast<int32_t>(std::lround(icon->GetU()));
    out.rect[1] = static_cast<int32_t>(std::lround(icon->GetV()));
    out.rect[2] = static_cast<int32_t>(std::lround(icon->GetW()));
    out.rect[3] = static_cast<int32_t>(std::lround(icon->GetH()));
    return out;
}

SQuickIcon QuickIconOfItem(DWORD excelID)
{
    SQuickIcon out;
    float u = 0, v = 0, w = 0, h = 0, bu = 0, bv = 0, bw = 0, bh = 0;
    DWORD texture = 0xFFFFFFFFu, back = 0xFFFFFFFFu;
    if (!GetItemIconPics(static_cast<int32_t>(excelID), u, v, w, h, texture, back, bu, bv, bw, bh)) return out;
    out.texture = texture;
    out.rect[0] = static_cast<int32_t>(std::lround(u));
    out.rect[1] = static_cast<int32_t>(std::lround(v));
    out.rect[2] = static_cast<int32_t>(std::lround(w));
    out.rect[3] = static_cast<int32_t>(std::lround(h));
    return out;
}

// By the referred kind: a skill's own icon, a face action's icon of table 18 by profession,
// else the item-shape icon (for kinds 1 and 7 also without the true item).
SQuickIcon QuickIconOfEntry(const SPDItem* entry, const SPDItem* trueItem)
{
    if (!entry) return {};
    if (entry->GetType() != 42) return QuickIconOfItem(entry->GetExcelID());
    const int kind = entry->GetTrueItemType();
    if (kind == 41) return QuickIconFromLib(entry->GetSkillIconID());
    if (kind == 40)
    {
        CSoldier* player = QuickBarPlayer();
        if (!player || !trueItem) return {};
        const int profession = player->GetProfession();
        int column = -1;
        if (profession == 0 || profession == 2 || profession == 5) column = 4;
        if (profession == 1 || profession == 3 || profession == 4) column = 3;
        if (column < 0) return {};
        return QuickIconFromLib(GetExcelTable18DWORD(trueItem->GetExcelID(), column, nullptr));
    }
    if (!trueItem && kind != 1 && kind != 7) return {};
    return QuickIconOfItem(entry->GetExcelID());
}
}  // namespace

void CNUIQuickBar::ShowSlotPicture(CUIWndBase* picture, SPDItem* entry, SPDItem* trueItem, SQuickSlotView& view)
{
    const SQuickIcon icon = QuickIconOfEntry(entry, trueItem);
    view.iconTexture = icon.texture;
    std::copy(std::begin(icon.rect), std::end(icon.rect), view.iconRect);
    view.hasTips = 0;
    if (!picture) return;
    if (auto* pic = dynamic_cast<CUICtrlPic*>(picture))
    {
        if (icon.texture != 0xFFFFFFFFu && g_SysGobals.pUITexMng)
            pic->SetPic(icon.texture, g_SysGobals.pUITexMng, icon.rect[0], icon.rect[1], icon.rect[2], icon.rect[3],
                        256, 256);
        else
            pic->SetPic(0);
    }
    picture->SetItemTipsPoint(nullptr);
    if (!entry) return;
    const int kind = entry->GetTrueItemType();
    SPDItem* source = trueItem ? trueItem : entry;
    UI_ITEM_TOOTIPS_DESC tip;
    int built = 0;
    if (kind == 41)
    {
        if (CNUISkillTab* tab = CNUISkillTab::GetInstance())
            built = tab->BuildSkillTooltip(&tip, source, source->GetConstCurPos().byX, entry, 0);
    }
    else if (kind == 40)
        built = CNUIFaceTab::BuildActionTooltip(&tip, source, entry);
    else if (kind >= 1 && kind <= 39)
        built = BuildItemTooltip(source, &tip, 0, 0, entry);
    if (!built) return;
    picture->SetItemTips(&tip, UI_TIPSPOS_5);
    view.hasTips = 1;
}

void CNUIQuickBar::RefreshSlotView(int panel, int slot, SQuickSlotView& view)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* entry = data->GetPDItem(panel, slot, 0);
    SPDItem* trueItem = entry ? data->GetTruePDItem(panel, slot, 0) : nullptr;
    view.hasEntry = entry ? 1 : 0;
    ShowSlotPicture(SlotPictureFor(panel, slot), entry, trueItem, view);
    const int kind = entry ? entry->GetTrueItemType() : 0;
    // Skills and actions take their tooltips and state from the skill window.
    if ((kind == 41 || kind == 40) && (!CNUIShellDlg::GetShellDlg() || !CNUISkill::GetInstance())) return;
    view.overlayColor = 0;
    if (trueItem) view.overlayColor = trueItem->IsCanUse() ? 0 : kUnusableColor;

    // Cool-down clock.
    if (!entry)
    {
        view.clockRunning = 0;
        view.overlayMode = 2;
    }
    else if (trueItem || kind == 1 || kind == 7)
    {
        if (kind == 41 && trueItem)
        {
            const CSkillClockState clock = SkillClockOf(trueItem, GetTickCount(), GetGameTime());
            view.clockRunning = clock.running;
            view.clockStart = clock.start;
            view.clockLength = clock.length;
            view.overlayMode = clock.middleState;
        }
        else
        {
            view.clockRunning = 0;
            view.overlayMode = 2;
        }
    }

    // Key text of shortcut 8 + 2i.
    view.keyText.clear();
    if (panel != 8 && entry && entry->IsValid()) view.keyText = QuickSlotKeyText(8 + 2 * slot);

    // Counts of consumables and ghost items.
    view.count = -1;
    if (panel != 8 && entry && entry->IsValid() && (kind == 1 || kind == 7))
    {
        const DWORD count = trueItem ? trueItem->GetCurNum() : 0;
        view.count = static_cast<int32_t>(count);
        if (count == 0)
            view.overlayColor = kUnusableColor;
        else if (trueItem && !trueItem->IsItemSkill())
            view.overlayColor = 0;
    }

    if (IsSlotItemBlocked(trueItem))
    {
        view.overlayMode = 2;
        view.overlayColor = kBlockedColor;
    }
}

void CNUIQuickBar::RefreshPanel(int panel)
{
    if (panel == 8)
    {
        RefreshSlot(8, 0, 0);
        return;
    }
    if (panel != m_nCurrentPage && !m_bExpandShown) return;
    for (int i = 0; i < 10; ++i) RefreshSlot(panel, i, 0);
}

void CNUIQuickBar::RefreshAllSlots()
{
    for (int i = 0; i < 10; ++i)
    {
        if (m_bExpandShown)
            for (int page = 5; page <= 7; ++page) RefreshSlot(page, i, 0);
        else
            RefreshSlot(m_nCurrentPage, i, 0);
    }
    RefreshSlot(8, 0, 0);
}

void CNUIQuickBar::RefreshUsableMarks()
{
    // The shown bars only: the main bar's page and panel 8, the expand bar's pages.
    for (int i = 0; i < 10; ++i)
    {
        if (m_bExpandShown)
            for (int page = 5; page <= 7; ++page) RefreshSlot(page, i, 0);
        else if (GetWindowLayer())
            RefreshSlot(m_nCurrentPage, i, 0);
    }
    if (GetWindowLayer()) RefreshSlot(8, 0, 0);
}

void CNUIQuickBar::SelectPage(int page)
{
    if (!m_bLaidOut || page == m_nCurrentPage || page < 5 || page > 7) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bExpandShown && data) data->ClosePanel(m_nCurrentPage);
    m_nCurrentPage = page;
    if (!m_bExpandShown && data) data->OpenPanel(m_nCurrentPage);
    RefreshPageButtons();
    RefreshAllSlots();
}

void CNUIQuickBar::ToggleExpand()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bLaidOut || !data) return;
    const int row1 = Row1Page(m_nCurrentPage);
    const int row2 = Row2Page(m_nCurrentPage);
    if (m_bExpandShown)
    {
        data->ClosePanel(row1);
        data->ClosePanel(row2);
        m_bExpandShown = 0;
        m_Expand.ShowWindow(0);
    }
    else
    {
        data->OpenPanel(row1);
        data->OpenPanel(row2);
        m_bExpandShown = 1;
        m_Expand.ShowWindow(1);
    }
    RefreshAllSlots();
    if (g_pOpenSystemButtons)
        for (int slot : {24, 25, 26}) g_pOpenSystemButtons->SetDialogHidden(slot, m_bExpandShown ? 0 : 1);
}

namespace
{
// The shop button: hides the shown shop, or asks the server to open it.
void ToggleGameShop()
{
    if (CNUIGameshop* shop = CNUIGameshop::GetInstance(); shop && shop->IsShown())
        shop->ShowWindow(0);
    else
        RequestOpenGameShop();
}

// The system buttons' dialogs: 25 attribute, 26 equipment, 27 bag, 28 skill, 29 task list,
// 31 request dialog, 32 game shop, 36 friends, 39 corps.
void ToggleSystemChild(int child)
{
    switch (child)
    {
        case 25:
            ShortcutToggleAttribute();
            break;
        case 26:
            ShortcutToggleEquip();
            break;
        case 27:
            ShortcutToggleBag();
            break;
        case 28:
            ShortcutToggleSkill();
            break;
        case 29:
            ShortcutToggleTaskList();
            break;
        case 31:
            ShortcutToggleTeamAsk();
            break;
        case 32:
            ToggleGameShop();
            break;
        case 36:
            ShortcutToggleFriends();
            break;
        case 39:
            ShortcutToggleCorps();
            break;
        default:
            break;
    }
}

}  // namespace

CPlayerData* CNUIQuickBar::ChildClickData(int child) const
{
    CSoldier* player = QuickBarPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || !data) return nullptr;
    if (player->GetBattleUnitLogic() == 8)
    {
        if (child != 32) ShowPlainMsgBallText(26725);
        return nullptr;
    }
    return m_bLaidOut ? data : nullptr;
}

void CNUIQuickBar::ClickChild(int child, int button)
{
    CPlayerData* data = ChildClickData(child);
    if (!data) return;
    const bool mouseEmpty = data->GetPDItem(0, 0, 0) == nullptr;
    if (child >= 14 && child <= 24)
    {
        const int panel = child == 24 ? 8 : m_nCurrentPage;
        const int slot = child == 24 ? 0 : child - 14;
        if (button == 1)
            PickOrDropSlot(panel, slot);
        else
            UseSlot(panel, slot);
        return;
    }
    if (child >= 4 && child <= 13)
    {
        BOOL& hide = g_CfgMirvane.m_UI.ui_HideExpDetailData;
        hide = hide ? 0 : 1;
        SetSegmentTips();
        return;
    }
    switch (child)
    {
        case 33:
        case 34:
        case 35:
            ToggleExpand();
            break;
        case 37:
        case 38:
            ToggleCommandBar();
            CUIWndBase::SetTooltipsWnd(GetChild(child == 37 ? 38 : 37));
            break;
        default:
            if (mouseEmpty) ToggleSystemChild(child);
            break;
    }
}

void CNUIQuickBar::DbClickChild(int child)
{
    CPlayerData* data = ChildClickData(child);
    if (!data) return;
    if (child >= 14 && child <= 24)
    {
        ActivateSlot(child == 24 ? 8 : m_nCurrentPage, child == 24 ? 0 : child - 14);
        return;
    }
    const bool mouseEmpty = data->GetPDItem(0, 0, 0) == nullptr;
    switch (child)
    {
        case 33:
            ToggleExpand();
            break;
        case 37:
        case 38:
            ToggleCommandBar();
            break;
        default:
            if (mouseEmpty) ToggleSystemChild(child);
            break;
    }
}

void CNUIQuickBar::UseSlot(int panel, int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || data->GetPDItem(0, 0, 0)) return;
    SPDItem* entry = data->GetPDItem(panel, slot, 0);
    SPDItem* trueItem = entry ? data->GetTruePDItem(panel, slot, 0) : nullptr;
    if (IsUsedUp(panel, slot))
    {
        SayUsedUp(entry);
        return;
    }
    if (!entry || !trueItem)
    {
        if (CNUISkillEx* bar = CNUISkillEx::GetInstance()) bar->ShowWindow(1);
        return;
    }
    if (IsSlotItemBlocked(trueItem))
    {
        ShowPlainMsgBallText(kQuickBlockedText);
        return;
    }
    const int kind = entry->GetTrueItemType();
    if (trueItem->GetType() == 1 && trueItem->GetExcelID() == entry->GetExcelID())
    {
        data->UsePDItem(entry);
        return;
    }
    if (kind == 41)
    {
        if (QuickTradeOrStallShown())
        {
            ShowPlainMsgBallText(kQuickTradeText);
            return;
        }
        if (!m_SkillPacer.Accept(GetTickCount())) return;
        if (data->UsePDItem(entry) == 0) entry->m_fBeginStateTime = GetGameTime();
        return;
    }
    if (kind == 40)
    {
        if (CNUIFaceTab* face = CNUIFaceTab::GetInstance()) face->DoAction(trueItem->GetConstCurPos().byX);
        return;
    }
    if (kind == 7)
    {
        int v1 = 0, v2 = 0, required = 0, v4 = 0;
        GetGhostItemData(entry->GetExcelID(), v1, v2, required, v4);
        if (trueItem->m_nContain >= required)
        {
            data->RefreshShortCutDrugPos(entry->GetExcelID());
            trueItem = data->GetTruePDItem(panel, slot, 0);
            if (trueItem && trueItem->m_nContain >= required)
            {
                ShowMessageBoxEx(nullptr, Quillet_GetStringW(kQuickGhostText), Quillet_GetStringW(kQuickGhostCaption),
                                 1);
                return;
            }
        }
        if (CNUIItem* bag = CNUIItem::GetInstance()) bag->UseGhostItem(trueItem);
    }
}

int CNUIQuickBar::IsUsedUp(int panel, int slot) const
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* entry = data ? data->GetPDItem(panel, slot, 0) : nullptr;
    if (!entry || entry->GetType() != kQuickShortcutKind || !entry->IsValid()) return 0;
    const int kind = entry->GetTrueItemType();
    return (kind == 1 || kind == 7) && !data->GetTruePDItem(panel, slot, 0) ? 1 : 0;
}

void CNUIQuickBar::SayUsedUp(const SPDItem* entry)
{
    if (!entry) return;
    std::u16string text = CaptionText(kCaptionShortcutUsedUp, u"%s已经用完了");
    const char16_t* name = GetItemNameText(static_cast<int32_t>(entry->GetExcelID()));
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, name ? name : u"");
    ShowMsgBallText(text.c_str(), 0, -1);
}

void CNUIQuickBar::ActivateSlot(int panel, int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* entry = data->GetPDItem(panel, slot, 0);
    SPDItem* trueItem = entry ? data->GetTruePDItem(panel, slot, 0) : nullptr;
    if (trueItem)
    {
        const int type = trueItem->GetType();
        if (type == 1 || type == 7 || trueItem->IsHale()) UseSlot(panel, slot);
    }
    if (data->GetPDItem(0, 0, 0) || data->GetNumbActiveSkillItem() < 1 || !entry || !trueItem) return;
    if (entry->GetTrueItemType() != 41) return;
    if (trueItem->IsCanActiveSkill())
    {
        data->ActivePDItem(trueItem, trueItem->m_nActiveState ? 0 : 1);
        return;
    }
    const int sub = trueItem->GetSkillType();
    if (sub != 1 && sub != 7 && sub != 8) data->SetRollMessage(static_cast<uint16_t>(41246), 0, -1, nullptr, 0);
}

void CNUIQuickBar::PickOrDropSlot(int panel, int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* held = data->GetPDItem(0, 0, 0);
    SPDItem* entry = data->GetPDItem(panel, slot, 0);
    if (held)
    {
        const HRESULT result = data->PutPDItemTo(held, panel, static_cast<BYTE>(slot), 0, entry, 1);
        if (result == E_FAIL) PlaySoundInUI(kQuickPutFailSound, 0, SORREL_PLAYMODE_ONCE);
        return;
    }
    if (!entry) return;
    if (panel == 8)
    {
        if (entry->GetConstCurPos().byX == 20) return;
        SPDItem* skill = data->GetPDItem(4, 20, 0);
        if (!skill) return;
        data->TakeupPDItem(skill, 1);
        if (data->PutPDItemTo(skill, 8, 0, 0, entry, 1) == E_FAIL)
            PlaySoundInUI(kQuickPutFailSound, 0, SORREL_PLAYMODE_ONCE);
        return;
    }
    data->TakeupPDItem(entry, 1);
}

// --- the bar's frame -----------------------------------------------------------------------

int64_t CNUIQuickBar::CalcExpProgress(int level, uint64_t exp, uint64_t extra, uint64_t (*need)(int))
{
    // Products of 64-bit amounts and 680 are formed in 128 bits, and the result kept on the
    // bar: experience near 2^64 neither wraps nor runs past the segments.
    const auto onBar = [](__int128 part, __int128 whole)
    { return static_cast<int64_t>(std::clamp<__int128>(part * 680 / whole, 0, 680)); };
    const uint64_t amount = exp < extra ? 0 : exp - extra;
    if (level == 1)
    {
        const uint64_t need2 = need(2);
        if (need2 == 0) return 0;
        return amount >= need2 ? 680 : onBar(amount, need2);
    }
    if (static_cast<int64_t>(level) >= static_cast<int64_t>(gFormulaParaSet.PlayerLevelLimit_ProLevel1)) return 680;
    const __int128 cur = need(level);
    const __int128 next = need(level + 1);
    if (next <= cur) return 0;
    return onBar(amount - cur, next - cur);
}

std::u16string CNUIQuickBar::BuildExpText(int level, uint64_t exp, uint64_t extra, uint64_t (*need)(int))
{
    std::u16string text;
    if (static_cast<int64_t>(level) == static_cast<int64_t>(gFormulaParaSet.PlayerLevelLimit_ProLevel1))
        text = u"0/0";
    else if (level == 1)
        text = QuickNumberText(exp) + u"/" + QuickNumberText(need(2));
    else
        text = QuickSignedText(static_cast<int64_t>(exp - need(level))) + u"/" +
               QuickSignedText(static_cast<int64_t>(need(level + 1) - need(level)));
    if (extra != 0) text += u"   &2255000000+" + QuickNumberText(extra);
    return text;
}

void CNUIQuickBar::SplitProgress(int64_t progress, int32_t out[kSegments])
{
    const int64_t full = progress / kSegmentRange;
    for (int i = 0; i < kSegments; ++i)
    {
        if (i < full)
            out[i] = kSegmentRange;
        else if (i == full)
            out[i] = static_cast<int32_t>(progress % kSegmentRange);
        else
            out[i] = 0;
    }
}

void CNUIQuickBar::UpdateExperience(CSoldier* player)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !player) return;
    const uint64_t exp = data->GetExp();
    const uint64_t extra = data->GetDebtExp();
    if (m_nLastExp != -1 && exp + extra == static_cast<uint64_t>(m_nLastExp) + static_cast<uint64_t>(m_nLastExtra))
        return;
    int64_t gain = 0;
    if (m_nLastExp != -1)
    {
        gain = static_cast<int64_t>(exp - static_cast<uint64_t>(m_nLastExp)) -
               static_cast<int64_t>(extra - static_cast<uint64_t>(m_nLastExtra));
        m_fGainTime = GetGameTime();
    }
    m_nGain = gain;
    const int level = static_cast<int>(player->GetLevel());
    SplitProgress(CalcExpProgress(level, exp, extra, &QuickLevelNeed), m_nSegments);
    if (m_bLaidOut)
        for (int i = 0; i < kSegments; ++i) GetProgressBar(static_cast<DWORD>(4 + i)).SetPos(m_nSegments[i]);
    m_nLastExp = static_cast<int64_t>(exp);
    m_nLastExtra = static_cast<int64_t>(extra);
    m_GainText = gain ? QuickSignedText(gain) : u"";
    m_ExpText = BuildExpText(level, exp, extra, &QuickLevelNeed);
}

void CNUIQuickBar::AutoUse(CSoldier* player)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !player) return;
    if (player->GetSceneID() == static_cast<DWORD>(kQuickAutoUseOffScene)) data->SetAutoUse(0);
    if (!data->GetAutoUse()) return;
    for (int slot = 0; slot < 9; ++slot)
    {
        SPDItem* entry = data->GetPDItem(5, slot, 0);
        if (!entry || !entry->IsValid()) continue;
        const DWORD id = entry->GetExcelID();
        if (id >= 410000 && id <= 419999) continue;
        if (entry->GetSkillType() == 1) continue;
        const int state = entry->GetState();
        if (state != 0 && state != 2 && state != 4) continue;
        if (data->UsePDItem(entry) == 0) entry->m_fBeginStateTime = GetGameTime();
    }
}

void CNUIQuickBar::Render(LONG x, LONG y)
{
    CSoldier* player = QuickBarPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || !data) return;
    if (!m_bFirstFrameDone)
    {
        data->OpenShortCutPanel();
        m_bFirstFrameDone = 1;
    }
    const int mayAttack = (player->GetPlayerRights() & 2) ? 0 : 1;
    if (mayAttack != m_bMayAttack)
    {
        if (m_bMayAttack == 1) data->CloseAllSkillSwitch();
        m_bMayAttack = mayAttack;
    }
    if (data->GetNumbActiveSkillItem() != m_nActiveSkill)
    {
        m_nActiveSkill = data->GetNumbActiveSkillItem();
        data->TestClearActiveSkill();
    }
    const int level = static_cast<int>(player->GetLevel());
    if (m_nLevel == 0)
        m_nLevel = level;
    else if (level != m_nLevel)
    {
        data->SetRollMessage(static_cast<uint16_t>(kQuickLevelRoll), 6, -1, nullptr, 0);
        CNUIAttribute* attribute = CNUIAttribute::GetInstance();
        if (!attribute || !attribute->IsShown()) BlinkButton(25, 0xFFFFFFFFu, 0);
        CNUISkill* skill = CNUISkill::GetInstance();
        if (!skill || !skill->IsShown()) BlinkButton(28, 0xFFFFFFFFu, 0);
        m_nLevel = level;
        RefreshUsableMarks();
    }
    const int64_t prestige = data->GetPrestigeValue();
    if (m_nPrestige == -1)
        m_nPrestige = prestige;
    else if (prestige != m_nPrestige)
    {
        const int oldLevel = CalcPrestigeLevel(static_cast<int>(m_nPrestige));
        const int newLevel = CalcPrestigeLevel(static_cast<int>(prestige));
        if (oldLevel != newLevel)
            ShowPlainMsgBallText(newLevel == gFormulaParaSet.EditPraisePrestigeLevel ? 1934u : 1935u);
        m_nPrestige = prestige;
    }
    const int hp = TruncToInt32(data->GetHP());
    const int mp = TruncToInt32(data->GetMP());
    const int stamina = TruncToInt32(data->GetStamina());
    const int weapon = player->GetUseWeaponState();
    if (hp != m_nHP || mp != m_nMP || stamina != m_nStamina || weapon != m_nWeaponUseState || m_bUsableMarksDirty)
    {
        RefreshUsableMarks();
        if (CNUIShellDlg::GetShellDlg())
        {
            if (CNUISkillTab* tab = CNUISkillTab::GetInstance()) tab->Refresh();
            if (CNUIItem* bag = CNUIItem::GetInstance()) bag->RefreshAll(0);
        }
        m_nHP = hp;
        m_nMP = mp;
        m_nStamina = stamina;
        m_nWeaponUseState = weapon;
        m_bUsableMarksDirty = 0;
    }
    UpdateExperience(player);
    if (!m_GainText.empty() && GetGameTime() - m_fGainTime > 3.0f) m_GainText.clear();
    UpdateCommandButtons();
    CUIWndDialog::Render(x, y);
    RenderSlotClocks(0, x + GetX(), y + GetY());
    StepBlink();
    AutoUse(player);
}

void CNUIQuickBar::ClealLogicData()
{
    if (!m_bLaidOut) return;
    m_nLyingWatch = 1;
    m_nPKModeWatch = 0;
    m_nRunWatch = 1;
    m_bMayAttack = 1;
    m_nHP = m_nMP = m_nStamina = 0;
    m_bUsableMarksDirty = 0;
    m_nWeaponUseState = -1;
    m_nLevel = 0;
    m_nActiveSkill = 0;
    m_nPrestige = -1;
    m_bFirstFrameDone = 0;
    m_nLastExp = -1;
    m_nLastExtra = 0;
    m_nGain = 0;
    m_fGainTime = 0.0f;
    for (int i = 0; i < 16; ++i)
    {
        m_bBlinking[i] = 0;
        m_dwBlinkFrames[i] = 0;
    }
    if (CUIWndBase* b = GetCommandButton(5)) b->ShowWindow(0);
    if (CUIWndBase* b = GetCommandButton(4)) b->ShowWindow(1);
    if (m_pPKButtons[1]) m_pPKButtons[1]->ShowWindow(0);
    if (m_pPKButtons[0]) m_pPKButtons[0]->ShowWindow(1);
    if (CUIWndBase* b = GetCommandButton(10)) b->ShowWindow(0);
    if (CUIWndBase* b = GetCommandButton(11)) b->ShowWindow(1);
    RefreshAllSlots();
}

// --- blinking ------------------------------------------------------------------------------

namespace
{
bool QuickBlinkChild(int child)
{
    return (child >= 25 && child <= 32) || child == 36 || child == 39;
}
}  // namespace

void CNUIQuickBar::EnsureBlinkEffects()
{
    if (!m_bLaidOut) InitDialog();
    auto* first = dynamic_cast<CUICtrlButton*>(GetChild(25));
    if (!first || first->GetGfxPath()) return;
    const CNUIRadar* radar = CNUIRadar::GetInstance();
    const DWORD effect0 = radar ? radar->GetMapView().icons[42] : 0;
    const DWORD effect2 = radar ? radar->GetMapView().icons[44] : 0;
    for (int child : {25, 26, 27, 28, 29, 39, 30, 36, 31})
        if (auto* button = dynamic_cast<CUICtrlButton*>(GetChild(child))) button->SetGfxPath(2, effect0, 70, 0.74f);
    if (auto* button = dynamic_cast<CUICtrlButton*>(GetChild(32))) button->SetGfxPath(3, effect2, 70, 0.74f);
}

UIGfxPathInstance* CNUIQuickBar::BlinkButton(int child, DWORD frames, int mode)
{
    EnsureBlinkEffects();
    if (!QuickBlinkChild(child)) return nullptr;
    const UIGfxPathInstance* leader = nullptr;
    for (int c : {25, 26, 27, 28, 29, 39, 30, 36, 31, 32})
        if (m_bBlinking[c - 25])
        {
            const auto* button = dynamic_cast<const CUICtrlButton*>(GetChild(c));
            leader = button ? button->GetGfxPath() : nullptr;
            break;
        }
    m_bBlinking[child - 25] = 1;
    m_dwBlinkFrames[child - 25] = frames;
    auto* button = dynamic_cast<CUICtrlButton*>(GetChild(child));
    UIGfxPathInstance* path = button ? button->GetGfxPath() : nullptr;
    if (!path) return nullptr;
    if (mode >= 0 && mode <= 2)
    {
        const CNUIRadar* radar = CNUIRadar::GetInstance();
        button->SetGfxPathPic(radar ? radar->GetMapView().icons[42 + mode] : 0);
    }
    const DWORD phase = leader ? leader->dwCurPoint : 0;
    button->PlayGfxPath(frames);
    path->dwCurPoint = phase;
    return path;
}

CUICtrlButton* CNUIQuickBar::StopBlink(int child)
{
    if (!QuickBlinkChild(child)) return nullptr;
    m_bBlinking[child - 25] = 0;
    auto* button = dynamic_cast<CUICtrlButton*>(GetChild(child));
    if (button) button->StopPlayGfxPath();
    return button;
}

int CNUIQuickBar::IsButtonBlinking(int child) const
{
    return QuickBlinkChild(child) ? m_bBlinking[child - 25] : 0;
}

void CNUIQuickBar::StepBlink()
{
    for (int i = 0; i < 16; ++i)
    {
        if (!m_bBlinking[i]) continue;
        if (m_dwBlinkFrames[i] == 0)
        {
            m_bBlinking[i] = 0;
            continue;
        }
        --m_dwBlinkFrames[i];
        if (m_dwBlinkFrames[i] == 0) m_bBlinking[i] = 0;
    }
}

// --- restricted mode -----------------------------------------------------------------------

void ApplyRestrictedMode()
{
    static constexpr int kMode0Ids[] = {78, 79, 30, 31, 60, 61, 40, 41, 42, 43, 46, 47, 48, 49,  50,
                                        51, 52, 53, 54, 55, 58, 59, 76, 77, 74, 75, 86, 87, 106, 107};
    static constexpr int kMode1Ids[] = {30, 31, 74, 75};
    const int32_t version = gFormulaParaSet.g_CustomVersion;
    if (version != 0 && version != 1) return;
    auto disable = [](CUIWndBase* button) { EnableQuickBarButton(button, 0); };
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance())
    {
        CNUIOpenSystem& open = bar->GetOpenSystem();
        if (version == 0)
        {
            disable(open.GetChild(1));
            disable(open.GetChild(3));
            disable(bar->GetChild(31));
            for (int child : {1, 3, 2}) disable(bar->GetCommandButton(child));
            disable(bar->GetChild(30));
            disable(bar->GetChild(29));
            for (int mode = 0; mode < 3; ++mode) disable(bar->GetPKButton(mode));
        }
        else
        {
            disable(open.GetChild(3));
            disable(open.GetChild(2));
            disable(bar->GetChild(30));
        }
    }
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse) return;
    CMirvaneShortCut& keys = mouse->GetShortCut();
    if (version == 0)
        for (int id : kMode0Ids) keys.CloseOrOpenHotKeyFunc(id, 1);
    else
        for (int id : kMode1Ids) keys.CloseOrOpenHotKeyFunc(id, 1);
}

// --- the expand bar ------------------------------------------------------------------------

int CNUIExpandQuickBar::InitDialog()
{
    if (m_bLaidOut) return 1;
    if (!InitUIWindow("NUI_QUICKBAR_EXPAND")) return 0;
    CUIWndDialog::ShowWindow(0);
    for (int child = 30; child <= 35; ++child)
        if (CUIWndBase* page = GetChild(child)) page->SetTootips(Quillet_GetStringW(18249));
    for (int child = 10; child <= 29; ++child) QuickActivate(GetChild(child));
    m_bLaidOut = 1;
    return 1;
}

void CNUIExpandQuickBar::ShowWindow(int show)
{
    CUIWndDialog::ShowWindow(show);
    if (g_pOpenSystemButtons)
        for (int slot : {24, 25, 26}) g_pOpenSystemButtons->SetDialogHidden(slot, show ? 0 : 1);
}

void CNUIExpandQuickBar::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (m_pOwner) m_pOwner->RenderSlotClocks(1, x + GetX(), y + GetY());
}

void CNUIExpandQuickBar::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child, button);
}

void CNUIExpandQuickBar::DbClick(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildDbClick(child);
}

void CNUIExpandQuickBar::OnChildClick(int child, DWORD button)
{
    if (!m_pOwner || !m_bLaidOut) return;
    const int current = m_pOwner->GetCurrentPage();
    if (child >= 10 && child <= 29)
    {
        const int page = child < 20 ? CNUIQuickBar::Row1Page(current) : CNUIQuickBar::Row2Page(current);
        const int slot = (child - 10) % 10;
        if (button == 1)
            m_pOwner->PickOrDropSlot(page, slot);
        else
            m_pOwner->UseSlot(page, slot);
        return;
    }
    if (child >= 30 && child <= 35 && button == 1)
    {
        m_pOwner->ToggleExpand();
        m_pOwner->SelectPage(5 + (child - 30) / 2);
    }
}

void CNUIExpandQuickBar::OnChildDbClick(int child)
{
    if (!m_pOwner || !m_bLaidOut || child < 10 || child > 29) return;
    const int current = m_pOwner->GetCurrentPage();
    m_pOwner->ActivateSlot(child < 20 ? CNUIQuickBar::Row1Page(current) : CNUIQuickBar::Row2Page(current),
                           (child - 10) % 10);
}
