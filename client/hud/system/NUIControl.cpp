#include "client/hud/system/NUIControl.h"

#include <algorithm>
#include <array>

#include "client/common/CaptionTexts.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIResourceFile.h"

namespace
{
struct SKeyNamePair
{
    int32_t key;
    uint32_t textId;
};

// (key, text) pairs, sorted by key: runs of keys whose texts run in step.
constexpr auto BuildKeyNames()
{
    struct SRun
    {
        int32_t first;
        int32_t last;
        uint32_t text;
    };
    constexpr SRun runs[] = {
        {8, 8, 5109},     {9, 9, 5110},     {12, 12, 5111},   {13, 13, 5112},   {19, 19, 5113},
        {20, 20, 5114},   {27, 27, 5115},   {32, 41, 5116},   {43, 47, 5126},   {48, 57, 5175},
        {65, 90, 5185},   {91, 93, 5131},   {96, 110, 5134},  {111, 111, 5146}, {112, 135, 5149},
        {144, 144, 5173}, {145, 145, 5174}, {186, 192, 5211}, {219, 222, 5218},
    };
    std::array<SKeyNamePair, 114> pairs{};
    size_t n = 0;
    for (const SRun& run : runs)
        for (int32_t key = run.first; key <= run.last; ++key)
            pairs[n++] = {key, run.text + static_cast<uint32_t>(key - run.first)};
    return pairs;
}

constexpr auto kKeyNames = BuildKeyNames();
static_assert(kKeyNames.back().key == 222 && kKeyNames.back().textId == 5221);
static_assert(std::is_sorted(kKeyNames.begin(), kKeyNames.end(),
                             [](const SKeyNamePair& a, const SKeyNamePair& b) { return a.key < b.key; }));

constexpr DWORD kHotKeyHeaders[3] = {80, 81, 82};
constexpr DWORD kHotKeyButtons[3] = {28, 27, 26};  // close, apply, default
constexpr DWORD kHotKeyScrollBar = 56;
constexpr DWORD kAutoFightBox = 79;
constexpr DWORD kAutoReviveBox = 86;

CMirvaneShortCut* HotKeyShortcuts()
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    return mouse ? &mouse->GetShortCut() : nullptr;
}

// Entry i takes default code DefaultCodeOfEntry(i); -1 keeps the entry.
int DefaultCodeOfEntry(int i)
{
    static constexpr int kRelive[10] = {168, 173, 169, 174, 170, 175, 171, 176, 172, 177};
    if (i == 56 || i == 57 || (i >= 170 && i <= 175)) return -1;
    if (i >= 158 && i <= 167) return kRelive[i - 158];
    if (i == 168 || i == 169) return i - 12;
    if (i == 176 || i == 177) return i - 10;
    return i;
}
}  // namespace

// The option window.

int CNUIControl::Init()
{
    CNUIOptionWnd* wnd = CNUIOptionWnd::GetInstance();
    if (!wnd) return 0;
    if (wnd->m_bInit) return 1;
    if (!wnd->m_ControlPage.Create(wnd) || !wnd->m_AVPage.Create(wnd) || !wnd->m_IndivPage.Create(wnd)) return 0;
    wnd->m_bInit = 1;
    return 1;
}

int CNUIControl::IsInit()
{
    const CNUIOptionWnd* wnd = CNUIOptionWnd::GetInstance();
    return wnd ? wnd->m_bInit : 0;
}

void CNUIControl::ShowPanel(int show)
{
    CNUIOptionWnd* wnd = CNUIOptionWnd::GetInstance();
    if (!wnd) return;
    if (show)
    {
        wnd->m_ControlPage.LoadRows();
        wnd->m_AVPage.Refresh();
        wnd->m_IndivPage.Refresh();
        ShowTab(wnd->m_nCurrentTab);
    }
    else if (CUIWndDialog* page = wnd->GetPage(wnd->m_nCurrentTab))
    {
        page->ShowWindow(0);
    }
}

int CNUIControl::IsCurTabShown()
{
    const CNUIOptionWnd* wnd = CNUIOptionWnd::GetInstance();
    return wnd ? wnd->IsPageShown(wnd->m_nCurrentTab) : 0;
}

void CNUIControl::ShowTab(int tab)
{
    CNUIOptionWnd* wnd = CNUIOptionWnd::GetInstance();
    if (!wnd) return;
    PlaySoundInUI(574, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    LONG x = 0, y = 0;
    if (CUIWndDialog* current = wnd->GetPage(wnd->m_nCurrentTab))
    {
        current->ShowWindow(0);
        current->GetWindowPosition(x, y);
    }
    wnd->m_nCurrentTab = tab;
    if (CUIWndDialog* next = wnd->GetPage(tab))
    {
        next->SetWindowPosition(x, y);
        next->ShowWindow(1);
    }
}

int LoadOptionPageLayout(CUIWndDialog& page, const char* name)
{
    if (page.IsBuild()) return 1;
    CUIResourceFile* layouts = CUIResourceFile::GetUIResourceFile();
    if (!layouts || layouts->FindUILayoutByName(name) < 0) return 0;
    return page.InitUIWindow(name);
}

void SetUpOptionPage(CUIWndDialog& page, const DWORD headers[3], int ownTab, const DWORD buttons[3])
{
    static constexpr DWORD kHeaderTexts[3] = {4927, 2096, 4899};
    static constexpr DWORD kButtonTexts[3] = {2126, 2125, 2124};
    for (int i = 0; i < 3; ++i)
    {
        CUICtrlRadioButton& header = page.GetRadioButton(headers[i]);
        header.SetCaption(Quillet_GetStringW(kHeaderTexts[i]));
        header.SetCaptionColor(0xFF000000u, 0);
        header.LockPicState(i == ownTab ? 0 : 1);
        page.GetButton(buttons[i]).SetCaption(Quillet_GetStringW(kButtonTexts[i]));
    }
    page.CUIWndDialog::ShowWindow(0);
    page.SetScreenMoveRange();
    if (page.GetWindowWidth() == 0 || page.GetWindowHeight() == 0) page.SetWindowPosition(UI_WNDPOS_CENTER);
}

void SwitchOptionPageByKey(int backward)
{
    const CNUIOptionWnd* wnd = CNUIOptionWnd::GetInstance();
    if (!wnd) return;
    const int tab = wnd->m_nCurrentTab;
    CNUIControl::ShowTab(backward ? (tab + 2) % 3 : (tab + 1) % 3);
}

// The page.

int CNUIControl::Create(CNUIOptionWnd* owner)
{
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!LoadOptionPageLayout(*this, "NUI_HOTKEY")) return 0;
    SetUpOptionPage(*this, kHotKeyHeaders, 0, kHotKeyButtons);
    static constexpr DWORD kCaptions[3][2] = {{30, 4928}, {32, 4912}, {34, 4913}};
    for (const auto& c : kCaptions) GetStaticPic(c[0]).SetCaption(Quillet_GetStringW(c[1]));
    for (DWORD id = 44; id <= 52; ++id)
    {
        GetLabel(id).SetPanel(0, 6, 0);
    }
    CUICtrlRadioButton& first = GetRadioButton(kFirstKeyButton);
    for (DWORD id = kFirstKeyButton; id <= kLastKeyButton; ++id)
    {
        CUICtrlRadioButton& button = GetRadioButton(id);
        if (GetChild(static_cast<int>(id)) != &button) continue;  // missing from the layout
        button.SetState(1);
        if (id != kFirstKeyButton && GetChild(static_cast<int>(kFirstKeyButton)) == &first)
            first.GetEnd()->AddChild(&button);
    }
    CUICtrlScrollBar& bar = GetScrollBar(kHotKeyScrollBar);
    bar.SetRange(0, kMaxScroll);
    bar.SetPos(0);
    bar.AttachScrollBarEvent(this);
    m_nScroll = 0;
    GetLabel(77).SetCaption(CaptionText(kCaptionAutoFight, u"自动杀怪"));
    GetCheckBox(kAutoFightBox).SetState(0);
    GetLabel(84).SetCaption(CaptionText(kCaptionAutoRevive, u"自动复活"));
    GetCheckBox(kAutoReviveBox).SetState(0);
    m_bCreated = 1;
    return 1;
}

void CNUIControl::LoadRows()
{
    CMirvaneShortCut* shortcuts = HotKeyShortcuts();
    if (!m_bCreated || !shortcuts) return;
    int count = 0;
    const SShortcutFunctionInfo* list = shortcuts->GetFunctionList(count);
    if (!list || count < 1 || count > kEntryCount) return;
    for (int i = 0; i < count; ++i)
    {
        m_Entries[i].textId = list[i].nTextID;
        m_Entries[i].key = list[i].nKey;
        m_Entries[i].modifier = list[i].nKeyFlags;
    }
    RefreshRows();
}

std::u16string CNUIControl::BindingText(const SHotKey& entry)
{
    std::u16string text;
    if (entry.key == 0) return text;
    switch (entry.modifier)
    {
        case 1:
            text += Quillet_GetStringW(5106);
            break;
        case 2:
            text += Quillet_GetStringW(5107);
            break;
        case 3:
            text += Quillet_GetStringW(5108);
            break;
        case 4:
            text += Quillet_GetStringW(5106);
            text += Quillet_GetStringW(5107);
            break;
        default:
            break;
    }
    text += GetKeyName(entry.key);
    return text;
}

void CNUIControl::RefreshRows()
{
    for (int r = 0; r < kVisibleRows; ++r)
    {
        const int a = m_nScroll + r;
        CUIWndBase& left = GetRadioButton(kFirstKeyButton + 2 * r);
        CUIWndBase& right = GetRadioButton(kFirstKeyButton + 2 * r + 1);
        if (a < 0 || a >= kRowCount)
        {
            left.SetCaption(u"");
            right.SetCaption(u"");
            continue;
        }
        GetLabel(44 + r).SetCaption(Quillet_GetStringW(static_cast<uint32_t>(m_Entries[2 * a].textId)));
        left.SetCaption(BindingText(m_Entries[2 * a]).c_str());
        right.SetCaption(BindingText(m_Entries[2 * a + 1]).c_str());
    }
    const CPlayerData* data = CPlayerData::GetPlayerData();
    GetCheckBox(kAutoFightBox).SetState(data && data->GetAutoUse() ? 1 : 0);
}

void CNUIControl::Apply()
{
    CMirvaneShortCut* shortcuts = HotKeyShortcuts();
    if (!m_bCreated || !shortcuts) return;
    int count = 0;
    if (!shortcuts->GetFunctionList(count) || count < 1 || count > kEntryCount) return;
    shortcuts->ReleaseAll();
    for (int i = 0; i < count; ++i)
    {
        SHotKey& e = m_Entries[i];
        if (e.key == 256) e.key = 0;
        if (e.modifier == 256) e.modifier = 0;
        shortcuts->SetShortcutListKey(i, e.key, e.modifier);
    }
    shortcuts->SaveShotCurToIni();
    if (CNUIShellDlg::GetShellDlg())
    {
        RefreshSystemKeyTexts();
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->RefreshAllSlots();
    }
}

void CNUIControl::RestoreDefaults()
{
    if (!m_bCreated || !HotKeyShortcuts()) return;
    for (int i = 0; i < kEntryCount; ++i)
    {
        const int code = DefaultCodeOfEntry(i);
        if (code >= 0) m_Entries[i].SetCode(g_CfgMirvane.m_DefaultOpt.m_HotKeys[code]);
    }
    RefreshRows();
}

void CNUIControl::AssignKey(int key, int modifier)
{
    if (m_nSelectedSlot != -1)
    {
        const int column = m_nSelectedSlot % 2;
        const int row = m_nSelectedSlot / 2;
        const int a = m_nScroll + row;
        if (column >= 0 && column <= 1 && row >= 0 && row < kVisibleRows && a >= 0 && a < kRowCount)
        {
            for (SHotKey& e : m_Entries)
                if (e.key == key && e.modifier == modifier)
                {
                    e.key = 0;
                    e.modifier = 0;
                }
            m_Entries[2 * a + column].key = key;
            m_Entries[2 * a + column].modifier = modifier;
        }
    }
    RefreshRows();
}

void CNUIControl::OnCaptureKey(int key, int)
{
    if (key == 16 || key == 17 || key == 18) return;
    const int modifier = CMirvaneShortCut::GetHeldFlags();
    if (CNUIControl* control = GetInstance()) control->AssignKey(key, modifier);
}

void CNUIControl::ToggleAutoFight(int)
{
    // No "[GS]" chat record is built here: a client-made game-master line must never exist.
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    if (data->GetAutoUse())
    {
        data->SetAutoUse(0);
    }
    else if (IsAutoFightBarred())
    {
        GetCheckBox(kAutoFightBox).SetState(0);
    }
    else
    {
        data->SetAutoUse(1);
    }
}

int CNUIControl::IsAutoFightBarred() const
{
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (!m_bCreated || !scenes) return 1;
    const CScene* scene = scenes->GetCurrentScene();
    if (!scene) return 0;
    for (DWORD id : gFormulaParaSet.m_dwNoAutoSceneID)
        if (scene->GetSceneID() == id) return 1;
    return 0;
}

void CNUIControl::BeginCapture(DWORD id)
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse || id < kFirstKeyButton || id > kLastKeyButton) return;
    mouse->SetIsOptSetting(1);
    AddMouseHook(static_cast<ENUM_MESSAGE_TYPE>(1));
    m_nSelectedSlot = static_cast<int>(id - kFirstKeyButton);
}

void CNUIControl::SetScrollPos(int pos)
{
    m_nScroll = std::clamp(pos, 0, kMaxScroll);
    GetScrollBar(kHotKeyScrollBar).SetPos(m_nScroll);
    RefreshRows();
}

// Window operations.

void CNUIControl::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (wheel == 0 || GetActiveChildWndIndex() != 14) return;
    if (wheel > 0 && m_nScroll > 0) SetScrollPos(m_nScroll - 1);
    if (wheel < 0 && m_nScroll < kMaxScroll) SetScrollPos(m_nScroll + 1);
}

void CNUIControl::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIControl::OnChildClick(DWORD id)
{
    switch (id)
    {
        case 80:
            ShowTab(0);
            return;
        case 81:
            ShowTab(1);
            return;
        case 82:
            ShowTab(2);
            return;
        case 28:
            ShowPanel(0);
            return;
        case 27:
            Apply();
            return;
        case 26:
            RestoreDefaults();
            return;
        case kAutoFightBox:
            ToggleAutoFight(GetCheckBox(kAutoFightBox).IsSelect());
            return;
        case kAutoReviveBox:
            if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetAutoRelive(data->GetAutoRelive() ? 0 : 1);
            return;
        default:
            if (id >= kFirstKeyButton && id <= kLastKeyButton) BeginCapture(id);
            return;
    }
}

void CNUIControl::KeyDown(int, int, int c, int)
{
    SwitchOptionPageByKey(c != 0);
}

void CNUIControl::MouseHook(SMOUSEINFO m)
{
    if (!m_bCreated || (m.eMouseType != 1 && m.eMouseType != 9)) return;
    const int column = m_nSelectedSlot % 2;
    const int row = m_nSelectedSlot / 2;
    if (m_nSelectedSlot >= 0 && column <= 1 && row < kVisibleRows)
        GetRadioButton(kFirstKeyButton + static_cast<DWORD>(m_nSelectedSlot)).SetState(0);
    m_nSelectedSlot = -1;
    DelMouseHook();
    if (CMouseInput* mouse = CMouseInput::GetStaticMouseInput()) mouse->SetIsOptSetting(0);
}

void CNUIControl::ShowWindow(int show)
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (m_bCreated && mouse)
    {
        if (show)
            mouse->SetControlOptCallBack(&CNUIControl::OnCaptureKey);
        else
            mouse->SetIsOptSetting(0);
    }
    m_bPageShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show ? 1 : 0);
}

void CNUIControl::ChanageScrollBar()
{
    m_nScroll = std::clamp(static_cast<int>(GetScrollBar(kHotKeyScrollBar).GetPos()), 0, kMaxScroll);
    RefreshRows();
}

uint32_t CNUIControl::GetKeyNameTextID(int key)
{
    const auto it = std::lower_bound(kKeyNames.begin(), kKeyNames.end(), key,
                                     [](const SKeyNamePair& pair, int k) { return pair.key < k; });
    return it != kKeyNames.end() && it->key == key ? it->textId : 0xFFFFFFFFu;
}

const char16_t* CNUIControl::GetKeyName(int key)
{
    return Quillet_GetStringW(GetKeyNameTextID(key));
}
