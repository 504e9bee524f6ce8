#include "client/items/bag/NUIEquip.h"

#include <cmath>
#include <ctime>
#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/EquipRepairTotals.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "system/actor/libs/IconLib.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
CNUIEquip* g_pEquip = nullptr;
CNUIEquip* g_pEquipHotKey = nullptr;
time_t g_tLastSoulActivation = 0;

constexpr int kEquipChildKindButton = 1;
constexpr int kEquipChildKindCheckBox = 3;
constexpr int kEquipChildKindLabel = 11;
constexpr int kEquipChildKindPicture = 12;

constexpr int kEquipCloseButton = 0;
constexpr int kEquipNoActionButton = 1;
constexpr int kEquipSetOneButton = 39;
constexpr int kEquipSetTwoButton = 40;
constexpr int kEquipSoulCheck = 86;
constexpr int kEquipSoulCaption = 87;
constexpr int kEquipSoulButton = 88;
constexpr int kEquipHorseRadio = 55;
constexpr int kEquipSoulRadio = 54;
constexpr int kEquipRadios[5] = {51, 52, 55, 54, 53};  // pages 0-4
constexpr DWORD kEquipRadioTexts[4] = {2170, 3712, 3711, 55215};

constexpr DWORD kEquipItemSound = 570;
constexpr DWORD kEquipTabSound = 574;
constexpr DWORD kEquipTradeText = 18576;
constexpr DWORD kEquipRideWeaponText = 18577;
constexpr DWORD kEquipAmmoTwoText = 18579;
constexpr DWORD kEquipAmmoThreeText = 18580;
constexpr DWORD kEquipRideCheckText = 18586;
constexpr DWORD kEquipHorseRideText = 18259;
constexpr DWORD kEquipBrokenText = 30688;
constexpr DWORD kEquipWornText = 30689;
constexpr int kEquipDeadLogic = 8;
constexpr int kEquipRollCode = 8191;
constexpr int kEquipBlinkButton = 26;

struct SEquipSlotControls
{
    int slot, picture, overlay, mark;
};

// Slot, picture, overlay and unusable mark (-1: none).
constexpr SEquipSlotControls kEquipSlotTable[] = {
    {0, 27, 56, 41},  {1, 35, 60, 42},  {2, 28, 57, 45},  {3, 31, 64, 49},  {4, 29, 59, 44},
    {5, 26, 58, 43},  {6, 33, 61, 47},  {7, 34, 62, 48},  {8, 30, 63, 50},  {9, 32, 66, 67},
    {10, 37, 65, 46}, {13, 75, 73, 72}, {14, 80, 78, 77}, {15, 84, 83, -1}, {16, 91, 90, -1},
};
// The placeholder of each plain slot.
struct SEquipPlaceholder
{
    int slot, child;
};
constexpr SEquipPlaceholder kEquipPlaceholders[] = {{0, 16}, {1, 25}, {2, 17},  {3, 21}, {6, 22},
                                                    {7, 23}, {8, 20}, {13, 76}, {9, 24}, {10, 36}};
constexpr int kEquipSlotFivePlaceholder = 14;
constexpr int kEquipSlotFiveAmmoPlaceholder = 15;
constexpr int kEquipSlotFourPlaceholder = 18;
constexpr int kEquipSlotFourWeaponPlaceholder = 19;
constexpr int kEquipAnchors[4] = {11, 10, 13, 12};

const SEquipSlotControls* EquipSlotRow(int slot)
{
    for (const SEquipSlotControls& row : kEquipSlotTable)
        if (row.slot == slot) return &row;
    return nullptr;
}

CPlayerData* EquipData()
{
    return CPlayerData::GetPlayerData();
}

SPDItem* EquipSlotItem(int slot)
{
    CPlayerData* data = EquipData();
    return data ? data->GetPDItem(3, slot, 0) : nullptr;
}

SPDItem* EquipHandItem()
{
    CPlayerData* data = EquipData();
    SPDItem* hand = data ? data->GetMousePDItem() : nullptr;
    return hand && hand->GetExcelID() != 0xFFFFFFFFu ? hand : nullptr;
}

DWORD EquipIdOf(const SPDItem* item)
{
    return item ? item->GetExcelID() : 0xFFFFFFFFu;
}

int EquipKindOf(const SPDItem* item)
{
    return item ? GetItemKindByID(item->GetExcelID()) : 0;
}

bool EquipIsAmmo(const SPDItem* item)
{
    const int kind = EquipKindOf(item);
    return item && (kind == 2 || kind == 3);
}

bool EquipPlayerDead(const CSceneObj* player)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    return unit && unit->GetBattleUnitLogic() == kEquipDeadLogic;
}

// Riding: the mount link, or the action states 17 and 18.
bool EquipPlayerRiding(const CSceneObj* player)
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    return soldier && soldier->GetRideState() != 0;
}

bool EquipTradeShown()
{
    CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance();
    return trade && trade->IsShown();
}

CNpcTradeDlg* EquipNpcTrade()
{
    return CNUIShellDlg::GetShellDlg() ? CNpcTradeDlg::GetInstance() : nullptr;
}

void EquipRollMessage(const char16_t* text)
{
    if (CPlayerData* data = EquipData()) data->SetRollMessage(kEquipRollCode, text, 0, 2, nullptr, 0);
}

std::u16string EquipTextWithName(DWORD textId, const SPDItem* item)
{
    const char16_t* raw = Quillet_GetStringW(textId);
    std::u16string text = raw ? raw : u"";
    const char16_t* name = item ? item->GetName() : nullptr;
    const std::u16string mark = u"&001";
    for (size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at))
    {
        text.replace(at, mark.size(), name ? name : u"");
        at += name ? std::char_traits<char16_t>::length(name) : 0;
    }
    return text;
}

}  // namespace

int MoveItemToBag(SPDItem* item, int send)
{
    CNUIItem* bag = CNUIItem::GetInstance();
    if (!item || !bag) return 0;
    if (!bag->IsShown()) bag->ShowWindow(1);
    return bag->PutItemToFreeCell(item, send);
}

int GetItemKindByID(DWORD id)
{
    return GetItemKindByExcelID(static_cast<int>(id));
}

int IsTwoHandedWeaponID(DWORD id)
{
    if (id == 0 || id == 0xFFFFFFFFu) return 0;
    const DWORD kind = id / 10000;
    return (kind >= 21 && kind <= 27) || (kind >= 34 && kind <= 40) || kind == 43 || kind == 58 ? 1 : 0;
}

void PlayItemSound()
{
    PlaySoundInUI(kEquipItemSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

int HasThreeCommonIDs(const DWORD first[6], const DWORD second[6])
{
    int total = 0;
    for (int i = 0; i < 6; ++i)
    {
        if (first[i] == 0xFFFFFFFFu) continue;
        for (int j = 0; j < 6; ++j)
            if (second[j] == first[i]) ++total;
    }
    return total == 3 ? 1 : 0;
}

int GetEquipRepairCost()
{
    CPlayerData* data = EquipData();
    if (!data) return 0;
    int sum = 0;
    for (int slot = 0; slot < CNUIEquip::kSlots; ++slot)
    {
        const SPDItem* item = data->GetPDItem(3, slot, 0);
        if (!item || item->GetExcelID() == 0xFFFFFFFFu) continue;
        if (GetItemExcelDataInt(static_cast<int32_t>(item->GetExcelID()), 42, 0) != 0) continue;
        if (item->IsNeedRepair()) sum += item->GetPrice(2);
    }
    return sum;
}

int IsAnyEquipWorn()
{
    CPlayerData* data = EquipData();
    if (!data) return 0;
    for (int slot = 0; slot < CNUIEquip::kSlots; ++slot)
    {
        const SPDItem* item = data->GetPDItem(3, slot, 0);
        if (item && item->GetExcelID() != 0xFFFFFFFFu &&
            GetClientWear(item->GetWear()) < GetClientWear(item->GetWearMax()))
            return 1;
    }
    return 0;
}

void SetupEquipPageRadios(CUIWndDialog& dialog, const int (&radios)[5], std::initializer_list<int> disabled,
                          int selected)
{
    CUICtrlRadioButton* lead = nullptr;
    for (int page = 0; page < 5; ++page)
    {
        auto* radio = dynamic_cast<CUICtrlRadioButton*>(dialog.GetChild(radios[page]));
        if (!radio) continue;
        radio->SetTab(page);
        radio->SetCaptionColor(0xFF000000u, 0);
        if (page < 4) radio->SetCaption(Quillet_GetStringW(kEquipRadioTexts[page]));
        if (!lead)
            lead = radio;
        else if (!radio->GetPrevious() && !radio->GetNext())
            lead->AddChild(radio);
        for (const int off : disabled)
            if (off == page)
            {
                radio->LockPicState(UI_BUTTON_DISABLED);
                radio->DisableWindow(1);
            }
    }
    if (!lead) return;
    lead->ShowTab(1, 0);
    lead->ShowTab(4, 0);
    SelectEquipPageRadio(dialog, radios[selected]);
}

void SelectEquipPageRadio(CUIWndDialog& dialog, int id)
{
    if (auto* radio = dynamic_cast<CUICtrlRadioButton*>(dialog.GetChild(id))) radio->SetCurState(1);
}

void OnSwitchWeaponHotKey()
{
    if (g_pEquipHotKey) g_pEquipHotKey->SwitchWeapon();
}

CNUIEquip::CNUIEquip()
{
    if (!g_pEquip) g_pEquip = this;
    m_fBlinkCheckTime = GetGameTime();
}

CNUIEquip::~CNUIEquip()
{
    if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    if (g_pEquipHotKey == this) g_pEquipHotKey = nullptr;
    if (g_pEquip == this) g_pEquip = nullptr;
}

CNUIEquip* CNUIEquip::GetInstance()
{
    return g_pEquip;
}

int CNUIEquip::SlotPicture(int slot)
{
    const SEquipSlotControls* row = EquipSlotRow(slot);
    return row ? row->picture : -1;
}

int CNUIEquip::SlotOfPicture(int child)
{
    for (const SEquipSlotControls& row : kEquipSlotTable)
        if (row.picture == child) return row.slot;
    return -1;
}

CUICtrlPic* CNUIEquip::Pic(int child)
{
    CUIWndBase* wnd = child >= 0 ? GetChild(child) : nullptr;
    return wnd ? dynamic_cast<CUICtrlPic*>(wnd) : nullptr;
}

void CNUIEquip::ShowChild(int child, int show)
{
    if (CUIWndBase* wnd = child >= 0 ? GetChild(child) : nullptr) wnd->ShowWindow(show);
}

int CNUIEquip::CreateAll()
{
    Create(this);
    if (CHorseEquip* horse = CHorseEquip::GetInstance()) horse->Create(this);
    if (CPlayerBingHunEquip* soul = CPlayerBingHunEquip::GetInstance()) soul->Create(this);
    return 1;
}

int CNUIEquip::Create(CNUIEquip* owner)
{
    if (m_bCreated) return 1;
    m_pOwner = owner;
    g_pEquipHotKey = this;
    if (CMouseInput* mouse = CMouseInput::GetStaticMouseInput())
    {
        mouse->GetShortCut().SetFucntionList(&OnSwitchWeaponHotKey, 106);
        mouse->GetShortCut().SetFucntionList(&OnSwitchWeaponHotKey, 107);
    }
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    if (!InitUIWindow("NUI_EQUIP_MAN")) return 1;

    for (const SEquipSlotControls& row : kEquipSlotTable)
    {
        if (CUICtrlPic* pic = Pic(row.picture))
        {
            pic->SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
            pic->SetPic(0);
            pic->SetPanel(3, row.slot, 0);
            // A window number of its own: the mouse and its tooltip find the slot.
            pic->RegistryWindow();
            pic->SetWindowActive(1);
            pic->ShowWindow(row.slot != 16 || gFormulaParaSet.ZhanHun.ZhanHunSwitch != 0);
        }
        if (CUICtrlPic* overlay = Pic(row.overlay))
        {
            overlay->SetPic(0);
            overlay->SetWndBackColor(0);
        }
        ShowChild(row.mark, 0);
    }
    ShowChild(kEquipSetTwoButton, 0);
    SetupEquipPageRadios(*this, kEquipRadios, {4}, 0);
    if (GetChild(kEquipSoulCheck)) GetSafeChildWnd(kEquipSoulCheck, kEquipChildKindCheckBox)->ShowWindow(0);
    if (GetChild(kEquipSoulCaption))
        GetSafeChildWnd(kEquipSoulCaption, kEquipChildKindLabel)
            ->SetCaption(CaptionText(kCaptionActivateSoul, u"激活将魂"));
    if (CUIWndBase* soulButton = GetChild(kEquipSoulButton))
    {
        soulButton->RegistryWindow();
        soulButton->SetWindowActive(1);
        soulButton->ShowWindow(1);
    }
    ShowChild(kEquipSlotFiveAmmoPlaceholder, 0);
    ShowChild(kEquipSlotFourWeaponPlaceholder, 0);
    for (int i = 0; i < 4; ++i)
        if (CUIWndBase* anchor = GetChild(kEquipAnchors[i]))
        {
            m_AnchorX[i] = anchor->GetX();
            m_AnchorY[i] = anchor->GetY();
        }
    m_bHorseChanged = 0;
    m_bCreated = 1;
    SetWindowPosition(67, 94);
    SetScreenMoveRange();
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIEquip::Destroy()
{
    ClealLogicData();
    if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    m_nCurPage = 0;
}

void CNUIEquip::ClealLogicData()
{
    m_nWeaponSetCache = -1;
    m_bTwoHanded = 0;
    m_nTooltipMode = 0;
    for (int& state : m_nWarnState) state = 0;
    m_fBlinkCheckTime = GetGameTime();
}

void CNUIEquip::Open(int show)
{
    if (show)
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->StopBlink(kEquipBlinkButton);
    if (!EquipData()) return;
    CHorseEquip* horse = CHorseEquip::GetInstance();
    CPlayerBingHunEquip* soul = CPlayerBingHunEquip::GetInstance();
    if (show)
    {
        if (m_nCurPage == 0 || m_nCurPage == 1)
        {
            ShowWindow(1);
            if (horse) horse->ShowWindow(0);
            if (soul) soul->ShowWindow(0);
        }
        else if (m_nCurPage == 2)
        {
            ShowWindow(0);
            if (horse) horse->ShowWindow(1);
            if (soul) soul->ShowWindow(0);
        }
        else if (m_nCurPage == 3)
        {
            if (soul) soul->ShowWindow(1);
            if (horse) horse->ShowWindow(0);
        }
    }
    else
    {
        ShowWindow(0);
        if (horse) horse->ShowWindow(0);
        if (soul) soul->ShowWindow(0);
    }
    m_nOpen = show ? 1 : 0;
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(1, show ? 0 : 1);
}

void CNUIEquip::SelectTab(int page)
{
    if (page < 0 || page > 4) page = 0;
    PlaySoundInUI(kEquipTabSound, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    CPlayerData* data = EquipData();
    if (!data) return;
    CHorseEquip* horse = CHorseEquip::GetInstance();
    CPlayerBingHunEquip* soul = CPlayerBingHunEquip::GetInstance();
    if (page <= 1)
    {
        data->OpenPanel(3);
        data->ClosePanel(13);
        data->ClosePanel(37);
        if (horse) horse->ShowWindow(0);
        if (soul) soul->ShowWindow(0);
        if (horse) SetWindowPosition(horse->GetX(), horse->GetY());
        ShowWindow(1);
    }
    else if (page == 2 || page == 4)
    {
        data->OpenPanel(13);
        data->ClosePanel(3);
        data->ClosePanel(37);
        ShowWindow(0);
        if (soul) soul->ShowWindow(0);
        if (horse && page == 2) horse->SetWindowPosition(GetX(), GetY());
        if (horse) horse->ShowWindow(1);
    }
    else
    {
        data->OpenPanel(37);
        data->ClosePanel(3);
        data->ClosePanel(13);
        ShowWindow(0);
        if (horse) horse->ShowWindow(0);
        if (soul) soul->SetWindowPosition(GetX(), GetY());
        if (soul) soul->ShowWindow(1);
    }
    m_nCurPage = page;
}

void CNUIEquip::ShowWindow(int show)
{
    if (show && !GetLocalPlayer()) return;
    if (show)
    {
        if (!m_bCreated) Create(m_pOwner ? m_pOwner : this);
        if (m_bCreated) SelectEquipPageRadio(*this, kEquipRadios[0]);
    }
    if (m_bCreated) CUIWndDialog::ShowWindow(show);
    m_nOpen = show ? 1 : 0;
    if (show) RefreshAll();
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(1, show ? 0 : 1);
}

void CNUIEquip::KeyDown(int, int, int, int)
{
    if (m_bCreated && m_pOwner) m_pOwner->SelectTab(2);
}

void CNUIEquip::RefreshAll()
{
    if (!m_bCreated) return;
    static constexpr int kOrder[] = {0, 1, 2, 3, 6, 7, 8, 9, 13, 5, 4, 10, 14, 15, 16};
    for (int slot : kOrder) RefreshSlot(slot, 0, 1);
    RefreshEmptySlotPics();
    UpdateSlotTooltips();
    UpdateWeaponState();
}

int ShowItemIconOnPic(CUICtrlPic* pic, const SPDItem* item)
{
    if (!pic) return 0;
    float u = 0, v = 0, w = 0, h = 0, bu = 0, bv = 0, bw = 0, bh = 0;
    DWORD texture = 0xFFFFFFFFu, back = 0xFFFFFFFFu;
    if (item && g_SysGobals.pUITexMng &&
        GetItemIconPics(static_cast<int32_t>(item->GetExcelID()), u, v, w, h, texture, back, bu, bv, bw, bh) &&
        texture != 0xFFFFFFFFu)
    {
        pic->SetPic(texture, g_SysGobals.pUITexMng, static_cast<int>(std::lround(u)), static_cast<int>(std::lround(v)),
                    static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), 256, 256);
        return 1;
    }
    // An item whose shape has no icon shows its own.
    CIconLib* icons = CIconLib::GetIconLib();
    if (const SIcon* own = item && icons && g_SysGobals.pUITexMng
                               ? icons->GetSafeIcon(static_cast<DWORD>(item->GetItemDefaultIconID()))
                               : nullptr)
    {
        pic->SetPic(own->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(std::lround(own->GetU())),
                    static_cast<int>(std::lround(own->GetV())), static_cast<int>(std::lround(own->GetW())),
                    static_cast<int>(std::lround(own->GetH())), 256, 256);
        return 1;
    }
    pic->SetPic(0);
    return 0;
}

void CNUIEquip::DrawSlotPicture(int child, SPDItem* item)
{
    CUICtrlPic* pic = Pic(child);
    if (!pic) return;
    ShowItemIconOnPic(pic, item);
    pic->SetItemGfxType(item ? GetItemBackIconID(static_cast<int32_t>(item->GetExcelID())) : 0);
    pic->SetInlayGamNumb(item ? item->GetMaxStoneNun() : 0);
}

void CNUIEquip::RefreshSlot(int slot, int y, int bulk)
{
    if (bulk == 0) UpdateWeaponState();
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (bar) bar->RefreshItemButtons();
    if (!m_bCreated) return;
    CheckSlotWear(slot);
    RefreshUnusableMarks(slot, y);
    if (bulk == 0 && bar) bar->SetUsableMarksDirty();
    if (slot == 9)
    {
        CHorseEquip* horse = CHorseEquip::GetInstance();
        if (horse && horse->IsShown())
        {
            m_bHorseChanged = 1;
            horse->RefreshAll();
        }
        if (CNUIItem* bag = CNUIItem::GetInstance()) bag->RefreshHorseBagButton();
    }
    if (IsRender() && EquipData() && slot >= 0 && slot <= 16 && SlotPicture(slot) >= 0)
    {
        SPDItem* item = EquipSlotItem(slot);
        if (slot == 4 && m_bTwoHanded)
        {
        }
        else if (slot == 5)
        {
            if (m_bTwoHanded)
            {
                DrawSlotPicture(SlotPicture(4), nullptr);
                m_bTwoHanded = 0;
            }
            if (item && IsTwoHandedWeaponID(item->GetExcelID()))
            {
                DrawSlotPicture(SlotPicture(4), item);
                m_bTwoHanded = 1;
            }
            DrawSlotPicture(SlotPicture(5), item);
        }
        else
            DrawSlotPicture(SlotPicture(slot), item);
    }
    if (bulk == 0)
    {
        RefreshEmptySlotPics();
        UpdateSlotTooltips();
    }
    if (CNUIInlayDlg* inlay = CNUIInlayDlg::GetInstance(); inlay && inlay->IsRender() && inlay->GetPanel() == 3)
        if (inlay->GetSlotX() == slot) inlay->RefreshSockets(3, slot, 0, 1);
}

void CNUIEquip::RefreshUnusableMarks(int slot, int)
{
    if (!m_bCreated || !EquipData()) return;
    const SEquipSlotControls* row = EquipSlotRow(slot);
    if (slot == 4 || slot == 5)
    {
        SPDItem* a = EquipSlotItem(4);
        SPDItem* b = EquipSlotItem(5);
        const bool aBad = a && !a->IsCanUse();
        const bool bBad = b && !b->IsCanUse();
        int mark44 = 0;
        int mark43 = 0;
        if (a && !b)
            mark44 = aBad || EquipIsAmmo(a);
        else if (!a && b && IsTwoHandedWeaponID(b->GetExcelID()))
            mark44 = mark43 = bBad;
        else if (!a && b)
            mark43 = bBad || EquipKindOf(b) == 4 || EquipKindOf(b) == 5;
        else if (a && b)
        {
            mark44 = aBad;
            mark43 = bBad;
        }
        ShowChild(44, mark44);
        ShowChild(43, mark43);
        return;
    }
    if (!row || row->mark < 0) return;
    SPDItem* item = EquipSlotItem(slot);
    if (slot == 9)
    {
        if (!item)
            ShowChild(row->mark, 0);
        else
            ShowChild(row->mark, !item->IsCanUse() || item->GetWear() < 1);
        return;
    }
    ShowChild(row->mark, item && !item->IsCanUse());
}

void CNUIEquip::RefreshEmptySlotPics()
{
    if (!m_bCreated || !EquipData()) return;
    for (const SEquipPlaceholder& p : kEquipPlaceholders) ShowChild(p.child, EquipSlotItem(p.slot) ? 0 : 1);
    SPDItem* a = EquipSlotItem(4);
    SPDItem* b = EquipSlotItem(5);
    int shown = -1;
    int second = -1;
    if (!a && !b)
    {
        shown = kEquipSlotFivePlaceholder;
        second = kEquipSlotFourPlaceholder;
    }
    else if (a && !b)
        shown = EquipIsAmmo(a) ? kEquipSlotFiveAmmoPlaceholder : kEquipSlotFivePlaceholder;
    else if (!a && b)
    {
        if (IsTwoHandedWeaponID(b->GetExcelID()))
            shown = -1;
        else if (EquipKindOf(b) == 4 || EquipKindOf(b) == 5)
            shown = kEquipSlotFourWeaponPlaceholder;
        else
            shown = kEquipSlotFourPlaceholder;
    }
    for (int child : {kEquipSlotFivePlaceholder, kEquipSlotFiveAmmoPlaceholder, kEquipSlotFourPlaceholder,
                      kEquipSlotFourWeaponPlaceholder})
        ShowChild(child, child == shown || child == second);
}

void CNUIEquip::UpdateSlotTooltips()
{
    if (!m_bCreated || !EquipData()) return;
    for (const SEquipSlotControls& row : kEquipSlotTable)
    {
        CUICtrlPic* pic = Pic(row.picture);
        if (!pic) continue;
        SPDItem* item = EquipSlotItem(row.slot);
        if (!item && row.slot == 4 && m_bTwoHanded) item = EquipSlotItem(5);
        SetSlotPicTooltip(pic, item, m_nTooltipMode);
    }
}

int64_t CNUIEquip::GetRepairTotal() const
{
    return PanelRepairTotal(3, kSlots);
}

int CNUIEquip::HasWornItems() const
{
    return PanelHasWornItems(3, kSlots);
}

void CNUIEquip::SetTooltipMode(int mode)
{
    m_nTooltipMode = mode;
    UpdateSlotTooltips();
}

void CNUIEquip::UpdateWeaponState()
{
    CPlayerData* data = EquipData();
    if (!data) return;
    int ids[6];
    int usable[6];
    static constexpr int kSlotsOrder[6] = {0, 4, 5, 2, 8, 3};
    for (int i = 0; i < 6; ++i)
    {
        SPDItem* item = data->GetPDItem(3, kSlotsOrder[i], 0);
        ids[i] = item ? static_cast<int>(item->GetExcelID()) : -1;
        usable[i] = item && item->IsCanUse() && (kSlotsOrder[i] != 4 || item->GetCurNum() != 0) ? 1 : 0;
    }
    data->SetWeaponState(EX_GetWeaponState(ids[0], usable[0], ids[1], usable[1], ids[2], usable[2], ids[3], usable[3],
                                           ids[4], usable[4], ids[5], usable[5]));
}

void CNUIEquip::CheckSlotWear(int slot)
{
    CPlayerData* data = EquipData();
    if (!m_bCreated || !data || slot < 0 || slot >= kSlots) return;
    SPDItem* item = data->GetPDItem(3, slot, 0);
    int& state = m_nWarnState[slot];
    if (slot == 4) m_strAmmo.clear();
    if (!item)
    {
        state = 0;
        return;
    }
    if (EquipIsAmmo(item))
    {
        if (slot == 4 && item->GetCurNum() > 0)
            m_strAmmo = std::u16string(u"") + [&]
            {
                std::u16string out;
                for (char c : std::to_string(item->GetCurNum())) out.push_back(static_cast<char16_t>(c));
                return out;
            }();
        const DWORD text = EquipKindOf(item) == 2 ? kEquipAmmoTwoText : kEquipAmmoThreeText;
        if (state != 1 && data->CountItemNum(item->GetExcelID()) + static_cast<int>(item->GetCurNum()) < 50)
        {
            EquipRollMessage(Quillet_GetStringW(text));
            state = 1;
        }
        return;
    }
    const int wearMax = item->GetWearMax();
    if (wearMax == 0) return;
    const int wear = item->GetWear();
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (wear == 0)
    {
        if (state != 2)
        {
            if (slot != 9) EquipRollMessage(EquipTextWithName(kEquipBrokenText, item).c_str());
            if (!IsRender() && bar) bar->BlinkButton(kEquipBlinkButton, 0xFFFFFFFFu, 1);
        }
        state = 2;
        return;
    }
    if ((wearMax / wear <= 10 && wear > 100) || !item->IsNeedRepair())
    {
        state = 0;
        return;
    }
    if (state != 1)
    {
        EquipRollMessage(EquipTextWithName(kEquipWornText, item).c_str());
        if (!IsRender() && bar)
        {
            bar->BlinkButton(kEquipBlinkButton, 500, 1);
            m_fBlinkCheckTime = GetGameTime();
        }
    }
    state = 1;
}

void CNUIEquip::SwitchWeapon()
{
    CSceneObj* player = GetLocalPlayer();
    if (!player || EquipPlayerDead(player) || EquipPlayerRiding(player)) return;
    const float now = GetGameTime();
    if (now < m_fNextSwitchTime) return;
    m_fNextSwitchTime = now + 0.5f;
    if (CPlayerData* data = EquipData()) data->ChangeEquipWeapon();
    PlaySoundInUI(kEquipTabSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

void CNUIEquip::CheckRideWeapons()
{
    const DWORD four = EquipIdOf(EquipSlotItem(4));
    const DWORD five = EquipIdOf(EquipSlotItem(5));
    if (four != 0xFFFFFFFFu || five != 0xFFFFFFFFu)
    {
        CSceneObj* player = GetLocalPlayer();
        if (!player) return;
        if (EquipPlayerRiding(player) && IsCanUsedWeaponStateInRide(five, four) == 0)
            ShowMsgBallText(Quillet_GetStringW(kEquipRideCheckText), 0, -1);
    }
    RefreshSlot(4, 0, 0);
    RefreshSlot(5, 0, 0);
}

void CNUIEquip::PlaceWeaponGroups(int set)
{
    int fiveX = 0, fiveY = 0, fourX = 0, fourY = 0;
    if (set == 1)
    {
        fiveX = m_AnchorX[0];
        fiveY = m_AnchorY[0];
        fourX = m_AnchorX[2];
        fourY = m_AnchorY[2];
    }
    else if (set == 2)
    {
        fiveX = m_AnchorX[1];
        fiveY = m_AnchorY[1];
        fourX = m_AnchorX[3];
        fourY = m_AnchorY[3];
    }
    auto place = [&](std::initializer_list<int> children, int x, int y)
    {
        for (int child : children)
            if (CUIWndBase* wnd = GetChild(child)) wnd->SetWindowPosition(x + 2, y + 2);
    };
    place({26, kEquipSlotFiveAmmoPlaceholder, kEquipSlotFivePlaceholder, 43, 58}, fiveX, fiveY);
    place({29, kEquipSlotFourWeaponPlaceholder, kEquipSlotFourPlaceholder, 44, 59}, fourX, fourY);
}

void CNUIEquip::ApplyWeaponSet()
{
    CPlayerData* data = EquipData();
    if (!m_bCreated || !data) return;
    const int set = static_cast<int>(data->GetEquip());
    if (set == m_nWeaponSetCache) return;
    m_nWeaponSetCache = set;
    ShowChild(kEquipSetOneButton, set == 1);
    ShowChild(kEquipSetTwoButton, set == 2);
    if (g_pOpenSystemButtons && (set == 1 || set == 2)) g_pOpenSystemButtons->SetDialogHidden(30, set == 1 ? 1 : 0);
    PlaceWeaponGroups(set);
}

void CNUIEquip::Render(LONG x, LONG y)
{
    ApplyWeaponSet();
    if (CPlayerData* data = EquipData(); data && m_bCreated && GetChild(kEquipSoulCheck))
        GetChild(kEquipSoulCheck)->ShowWindow(data->GetEquipShowSwitch() == 1);
    CUIWndDialog::Render(x, y);
}

void CNUIEquip::uicore_task()
{
    const float now = GetGameTime();
    if (now > m_fBlinkCheckTime + 30.0f && !IsRender())
    {
        CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
        for (int slot = 0; slot <= 16 && bar; ++slot)
            if (m_nWarnState[slot] == 1)
            {
                bar->BlinkButton(kEquipBlinkButton, 5000, 1);
                break;
            }
        m_fBlinkCheckTime = now;
    }
    CSceneObj* player = GetLocalPlayer();
    if (player != m_pCurPlayer)
    {
        m_pCurPlayer = player;
        if (player)
            if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->RefreshAllSlots();
    }
}

void CNUIEquip::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    // The highlight follows a picture on the mouse; the repair mark needs an empty hand.
    CUICore* core = CUICore::GetUICore();
    if ((core && core->IsPicOnMouse()) || !EquipHandItem()) OnChildMouseOn(GetActiveChildWndIndex());
}

void CNUIEquip::OnChildMouseOn(int child)
{
    CPlayerData* data = EquipData();
    SPDItem* hand = EquipHandItem();
    if (!m_bCreated || !data) return;
    if (!hand)
    {
        if (GetCursorCommand() != 343) return;
        const SPDItem* under = nullptr;
        for (const SEquipSlotControls& row : kEquipSlotTable)
            if (row.picture == child) under = EquipSlotItem(row.slot);
        SetRepairCursorMark(under && under->IsNeedRepair());
        return;
    }
    for (const SEquipSlotControls& row : kEquipSlotTable)
    {
        CUICtrlPic* overlay = Pic(row.overlay);
        if (!overlay) continue;
        DWORD color = 0;
        if (row.picture == child)
        {
            bool allowed;
            if (row.slot == 4 || row.slot == 5)
                allowed = (hand->GetType() == 13 || hand->GetType() == 14) && hand->IsCanUse();
            else
                allowed = data->TryPutPDItemTo(hand, 3, static_cast<BYTE>(row.slot), 0, EquipSlotItem(row.slot)) != 0;
            color = allowed ? kAllowColor : kRefuseColor;
        }
        overlay->SetWndBackColor(color);
    }
}

void CNUIEquip::MouseOut()
{
    CUIWndDialog::MouseOut();
    for (const SEquipSlotControls& row : kEquipSlotTable)
        if (CUICtrlPic* overlay = Pic(row.overlay)) overlay->SetWndBackColor(0);
    if (GetCursorCommand() == 343) SetRepairCursorMark(0);
}

void CNUIEquip::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CNUIEquip::TakeToBag(SPDItem* item)
{
    if (!item || !CNUIShellDlg::GetShellDlg()) return;
    if (!MoveItemToBag(item, 1)) PlayItemSound();
}

void CNUIEquip::PutFromHand(int slot)
{
    CPlayerData* data = EquipData();
    SPDItem* hand = EquipHandItem();
    if (!data || !hand) return;
    if (data->PutPDItemTo(hand, 3, static_cast<BYTE>(slot), 0, EquipSlotItem(slot), 1) == E_FAIL)
        PlayItemSound();
    else if (const SEquipSlotControls* row = EquipSlotRow(slot))
        if (CUICtrlPic* overlay = Pic(row->overlay)) overlay->SetWndBackColor(0);
}

void CNUIEquip::ClickSlot(int slot, DWORD button)
{
    CPlayerData* data = EquipData();
    if (!data) return;
    SPDItem* hand = EquipHandItem();
    SPDItem* item = EquipSlotItem(slot);
    if (button == 1 && hand)
    {
        PutFromHand(slot);
        return;
    }
    const bool riding = EquipPlayerRiding(GetLocalPlayer());
    if (slot == 9 && riding && (button == 1 || button == 3))
    {
        if (item) ShowMsgBallText(Quillet_GetStringW(kEquipHorseRideText), 0, -1);
        return;
    }
    if (button == 1)
    {
        if (slot == 15 && data->GetEquipShowSwitch() == 1)
        {
            if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
                balls->AddMsgBall(CaptionText(kCaptionSpiritActive, u"激活状态，不能摘除将魂"), 0, 0xFFFFFFFFu, nullptr,
                                  -1);
            return;
        }
        if (item) data->TakeupPDItem(item, 1);
    }
    else if (button == 3)
        TakeToBag(item);
}

void CNUIEquip::ClickWeaponSlot(int slot, DWORD button)
{
    CPlayerData* data = EquipData();
    if (!data) return;
    SPDItem* hand = EquipHandItem();
    SPDItem* four = EquipSlotItem(4);
    SPDItem* five = EquipSlotItem(5);
    if (button == 1 && hand)
    {
        if (EquipPlayerRiding(GetLocalPlayer()) && IsCanUsedWeaponStateInRide(hand->GetExcelID(), 0xFFFFFFFFu) == 0)
        {
            ShowMsgBallText(Quillet_GetStringW(kEquipRideWeaponText), 0, -1);
            return;
        }
        const int type = hand->GetType();
        const int handKind = EquipKindOf(hand);
        HRESULT result = E_FAIL;
        if (type == 13)
        {
            if (m_bTwoHanded)
                result = data->PutPDItemTo(hand, 3, 4, 0, five, 1);
            else
            {
                const int fiveKind = EquipKindOf(five);
                bool conflict = false;
                if (five)
                {
                    if (handKind == 2)
                        conflict = fiveKind != 5;
                    else if (handKind == 3)
                        conflict = fiveKind != 4;
                    else
                        conflict = fiveKind == 4 || fiveKind == 5;
                }
                if (conflict && !MoveItemToBag(five, 0))
                {
                    PlayItemSound();
                    return;
                }
                result = data->PutPDItemTo(hand, 3, 4, 0, EquipSlotItem(4), 1);
            }
        }
        else if (type == 14)
        {
            if (IsTwoHandedWeaponID(hand->GetExcelID()) && four && five)
            {
                if (!hand->IsCanUse()) return;
                if (!MoveItemToBag(four, 1))
                {
                    PlayItemSound();
                    return;
                }
                four = EquipSlotItem(4);
            }
            if (four)
            {
                const int fourKind = EquipKindOf(four);
                bool conflict;
                if (handKind == 5)
                    conflict = fourKind != 2;
                else if (handKind == 4)
                    conflict = fourKind != 3;
                else
                    conflict = fourKind == 2 || fourKind == 3;
                if (conflict && !MoveItemToBag(four, 0))
                {
                    PlayItemSound();
                    return;
                }
            }
            result = data->PutPDItemTo(hand, 3, 5, 0, EquipSlotItem(5), 1);
        }
        else
        {
            PlayItemSound();
            return;
        }
        if (result == E_FAIL)
            PlayItemSound();
        else
            for (int overlay : {58, 59})
                if (CUICtrlPic* pic = Pic(overlay)) pic->SetWndBackColor(0);
        return;
    }
    if (button == 1)
    {
        SPDItem* item = m_bTwoHanded && five ? five : EquipSlotItem(slot);
        if (item) data->TakeupPDItem(item, 1);
        return;
    }
    if (button != 3) return;
    SPDItem* item = EquipSlotItem(slot);
    if (slot == 4 && !item && five && IsTwoHandedWeaponID(five->GetExcelID())) item = five;
    TakeToBag(item);
}

void CNUIEquip::OnChildClick(int child, DWORD button)
{
    CPlayerData* data = EquipData();
    if (child == kEquipSoulButton && button == 1)
    {
        if (!EquipSlotItem(15))
        {
            ShowMsgBallText(CaptionText(kCaptionNoSpiritWorn, u"没有装备将魂，不得开启"), 0, -1);
            return;
        }
        const time_t now = time(nullptr);
        if (now - g_tLastSoulActivation > 2)
        {
            g_tLastSoulActivation = now;
            SYS_Message(18142, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
            return;
        }
    }
    if (child == kEquipHorseRadio && m_pOwner) m_pOwner->SelectTab(2);
    if (child == kEquipSoulRadio && m_pOwner) m_pOwner->SelectTab(3);
    if (child == kEquipCloseButton)
    {
        if (m_pOwner)
            m_pOwner->Open(0);
        else
            ShowWindow(0);
        if (data) data->ClosePanel(3);
        return;
    }
    CSceneObj* player = GetLocalPlayer();
    if (!player) return;
    const int slot = SlotOfPicture(child);
    if (slot >= 0 && EquipPlayerDead(player)) return;
    if (slot >= 0 && slot != 15 && EquipTradeShown())
    {
        ShowMsgBallText(Quillet_GetStringW(kEquipTradeText), 0, -1);
        return;
    }
    CNpcTradeDlg* npc = EquipNpcTrade();
    if (button == 3 && !EquipHandItem() && npc && npc->IsShown() &&
        (npc->IsItemActionMode1() || npc->IsItemActionMode2()))
    {
        npc->ResetItemActionMode(4);
        return;
    }
    if (child == kEquipNoActionButton) return;
    if (child == kEquipSetOneButton || child == kEquipSetTwoButton)
    {
        SwitchWeapon();
        return;
    }
    if (slot < 0) return;
    if (button == 1 && npc && npc->IsShown() && npc->IsItemActionMode1())
    {
        if (SPDItem* item = EquipSlotItem(slot)) npc->RepairItem(3, item, 0);
        return;
    }
    if (slot == 4 || slot == 5)
        ClickWeaponSlot(slot, button);
    else
        ClickSlot(slot, button);
}
