#include "client/items/forge/NUIFuWenPage.h"

#include <ctime>

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/forge/NUIFuWenGroup.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kRuneRefusedSound = 570;
const char16_t* RuneTabCaption(int tab)
{
    switch (tab)
    {
        case 0:
            return CaptionText(kShopCaptionRuneInlay, u"镶嵌");
        case 1:
            return CaptionText(kShopCaptionRuneUpgrade, u"升级");
        default:
            return CaptionText(kShopCaptionRuneSummon, u"召唤");
    }
}
constexpr uint32_t kRuneEffects[3] = {109, 110, 111};
constexpr int kRuneEffectWidth = 120;
constexpr int kRuneEffectHeight = 96;
}  // namespace

CNUIFuWenPage::CNUIFuWenPage(const char* layout, int page, int panel, std::vector<SSlotDef> slots)
    : m_pLayout(layout), m_nPage(page), m_nPanel(panel), m_Slots(std::move(slots))
{
    for (size_t i = 0; i < m_Slots.size(); ++i) m_Pictures.push_back(std::make_unique<CUICtrlPicTreasure>());
    for (int i = 0; i < 3; ++i)
    {
        m_Effects[i].dwGfxID = kRuneEffects[i];
        m_Effects[i].bLoop = 1;
        m_Effects[i].bPlaying = 1;
    }
}

void CNUIFuWenPage::QueryEffects()
{
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (!gfx) return;
    for (UIGfxInstance& effect : m_Effects)
    {
        const uint32_t id = effect.dwGfxID;
        gfx->QueryGfx(id);
        gfx->ExternGfx(id, kRuneEffectWidth, kRuneEffectHeight);
        gfx->InitGfxInstanceByGfxID(effect, id);
        effect.dwGfxID = id;
        effect.bLoop = 1;
        effect.bPlaying = 1;
    }
}

void CNUIFuWenPage::ReleaseEffects()
{
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
        for (const UIGfxInstance& effect : m_Effects) gfx->ReleaseGfx(effect.dwGfxID);
}

CNUIFuWenPage::~CNUIFuWenPage() = default;

CUIWndBase* CNUIFuWenPage::NewWndBase(DWORD kind, int number)
{
    const int slot = SlotOfChild(number);
    if (kind == 12 && slot >= 0) return m_Pictures[static_cast<size_t>(slot)].get();
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUIFuWenPage::SlotOfChild(int child) const
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].picture == child) return static_cast<int>(i);
    return -1;
}

CUICtrlPicTreasure* CNUIFuWenPage::GetSlotPicture(int slot) const
{
    return slot >= 0 && slot < GetSlotCount() ? m_Pictures[static_cast<size_t>(slot)].get() : nullptr;
}

int CNUIFuWenPage::Create(CNUIFuWenGroup* group)
{
    m_pGroup = group;
    if (!group) return 0;
    if (m_bCreatedDlg) return 1;
    if (!InitUIWindow(m_pLayout, 0, 0)) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    CUICtrlRadioButton* tabs[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        CUIWndBase* child = GetChild(kTabInlay + i);
        if (!child || !child->IsRadioButton()) return 0;
        tabs[i] = static_cast<CUICtrlRadioButton*>(child);
    }
    if (!GetChild(kClose)) return 0;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        CUIWndBase* label = GetChild(m_Slots[i].label);
        if (GetChild(m_Slots[i].picture) != m_Pictures[i].get() || !label || !label->IsLabel()) return 0;
    }
    for (int i = 0; i < 3; ++i)
    {
        tabs[i]->SetCaption(RuneTabCaption(i));
        tabs[i]->SetTab(i);
    }
    CUICtrlRadioButton* own = tabs[m_nPage];
    for (int i = 0; i < 3; ++i)
        if (i != m_nPage && !tabs[i]->GetPrevious() && !tabs[i]->GetNext()) own->AddChild(tabs[i]);
    own->SetCurState(1);
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        CUICtrlPicTreasure& pic = *m_Pictures[i];
        pic.RegistryWindow();
        pic.SetPicStyle(PIC_STYLE_ZOOM);
        pic.SetSlot(static_cast<int>(i));
    }
    m_bCreatedDlg = 1;
    QueryEffects();
    CUIWndDialog::ShowWindow(0);
    return OnCreated();
}

void CNUIFuWenPage::ShowWindow(int show)
{
    if (!show)
    {
        if (!IsRender()) return;
        ReleaseEffects();
        CUIWndDialog::ShowWindow(0);
        return;
    }
    if (IsRender() || !m_bCreatedDlg) return;
    CUIWndBase* own = GetChild(kTabInlay + m_nPage);
    if (own && own->IsRadioButton()) static_cast<CUICtrlRadioButton*>(own)->SetCurState(1);
    RefreshAllSlots();
    RefreshLabels();
    if (QueriesEffectsOnShow()) QueryEffects();
    CUIWndDialog::ShowWindow(1);
}

void CNUIFuWenPage::RefreshSlot(int slot, int y)
{
    if (!m_bCreatedDlg || slot < 0 || slot >= GetSlotCount()) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItem(m_nPanel, slot, y) : nullptr;
    CUICtrlLabel& label = GetLabel(static_cast<DWORD>(m_Slots[static_cast<size_t>(slot)].label));
    if (ShowsGemCount()) label.SetInlayGamNumb(item ? item->GetMaxStoneNun() : 0);
    CUICtrlPicTreasure& pic = *m_Pictures[static_cast<size_t>(slot)];
    if (item)
    {
        pic.SetItem(item, 1);
        label.SetRenderState(0);
    }
    else
    {
        pic.Clear();
        label.SetRenderState(1);
    }
}

void CNUIFuWenPage::RefreshAllSlots()
{
    for (int i = 0; i < GetSlotCount(); ++i) RefreshSlot(i, 0);
}

void CNUIFuWenPage::ClearHighlights()
{
    for (const auto& pic : m_Pictures) pic->SetHighlightColor(0);
}

CSoldier* CNUIFuWenPage::CurrentSoldier()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

int CNUIFuWenPage::LocalDay()
{
    std::tm local{};
    return plat::LocalTime(plat::Time(), &local) ? local.tm_yday : -1;
}

void CNUIFuWenPage::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    OnHover();
    ClearHighlights();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int slot = SlotOfChild(GetActiveChildWndIndex());
    SPDItem* held = data ? data->GetMousePDItem() : nullptr;
    if (!held || slot < 0) return;
    SPDItem* current = data->GetPDItem(m_nPanel, slot, 0);
    const bool ok =
        SlotAccepts(slot, held) && data->TryPutPDItemTo(held, m_nPanel, static_cast<BYTE>(slot), 0, current) != 0;
    m_Pictures[static_cast<size_t>(slot)]->SetHighlightColor(ok ? kAcceptColor : kRefuseColor);
}

void CNUIFuWenPage::MouseOut()
{
    CUIWndDialog::MouseOut();
    ClearHighlights();
}

void CNUIFuWenPage::MoveSlotItem(int slot, CPlayerData* data)
{
    SPDItem* held = data->GetMousePDItem();
    SPDItem* current = data->GetPDItem(m_nPanel, slot, 0);
    if (held)
    {
        if (!SlotAccepts(slot, held)) return;
        if (data->PutPDItemTo(held, m_nPanel, static_cast<BYTE>(slot), 0, current, 1) == E_FAIL)
        {
            PlaySoundInUI(kRuneRefusedSound, 1, SORREL_PLAYMODE_ONCE);
            return;
        }
        m_Pictures[static_cast<size_t>(slot)]->SetHighlightColor(0);
        RefreshLabels();
    }
    else if (current)
    {
        data->TakeupPDItem(current, 1);
        RefreshLabels();
    }
}

void CNUIFuWenPage::PageClick(int child, CPlayerData* data, CSoldier*)
{
    const int slot = SlotOfChild(child);
    if (slot >= 0) MoveSlotItem(slot, data);
}

void CNUIFuWenPage::Click(DWORD button, LONG x, LONG y)
{
    const int child = GetActiveChildWndIndex();
    if (child >= kTabInlay && child <= kTabSummon && child - kTabInlay != m_nPage)
    {
        if (m_pGroup) m_pGroup->SwitchPage(child - kTabInlay);
    }
    else if (child == kClose)
    {
        if (m_pGroup)
        {
            for (int p = 0; p < 3; ++p)
                if (CNUIFuWenPage* page = m_pGroup->GetPageDlg(p)) page->ShowWindow(0);
            m_pGroup->SetOpen(0);
        }
    }
    else if (!EarlyClick(child))
    {
        CPlayerData* data = CPlayerData::GetPlayerData();
        CSoldier* player = CurrentSoldier();
        if (data && player)
        {
            if (player->GetBattleUnitLogic() == 8)
                ShowMsgBallText(Quillet_GetStringW(45435), 0, -1);
            else
                PageClick(child, data, player);
        }
    }
    CUIWndDialog::Click(button, x, y);
}
