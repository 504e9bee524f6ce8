#pragma once
// CNUIControl: the hot-key page of the option window (layout "NUI_HOTKEY"): the shortcut
// manager's 180 entries as 90 rows of two bindings, key capture with the conflict rule,
// the default bindings and Apply, and the automatic fighting and revival switches. Its static
// operations drive the option window (CNUIOptionWnd) through that window's singleton.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUIOptionWnd;

// One shortcut entry as the page edits it.
struct SHotKey
{
    int32_t textId = -1;
    int32_t key = 0;       // virtual-key code, 0 none, 256 "none" after a default code of 0
    int32_t modifier = 0;  // 0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Ctrl+Alt, 256 "none"

    // A stored code modifier x 1000 + key; 0 gives key and modifier 256.
    void SetCode(int code)
    {
        if (code == 0)
        {
            key = 256;
            modifier = 256;
            return;
        }
        key = code % 1000;
        modifier = code / 1000;
    }
};

class CNUIControl : public TDlgSingleton<CNUIControl, CUIWndDialog>, public ctrlScrollBarEvent
{
public:
    static constexpr int kEntryCount = 180;
    static constexpr int kRowCount = 90;
    static constexpr int kVisibleRows = 9;
    static constexpr int kMaxScroll = 81;
    static constexpr DWORD kFirstKeyButton = 57;
    static constexpr DWORD kLastKeyButton = 74;

    // The hot-key page capture reaches (the first page constructed).
    static CNUIControl* GetControl() { return GetInstance(); }

    // The option window: builds its three pages (1 once all are built; a failure is retried
    // by the next call), shows or hides its current page, whether that page is shown, and
    // switches pages (sound 574; the pages share one screen position).
    static int Init();
    static int IsInit();
    static void ShowPanel(int show);
    static int IsCurTabShown();
    static void ShowTab(int tab);

    // The page.
    int Create(CNUIOptionWnd* owner);
    int IsCreated() const { return m_bCreated; }
    int IsPageShown() const { return m_bPageShown; }
    void LoadRows();
    void RefreshRows();
    void Apply();
    void RestoreDefaults();
    void AssignKey(int key, int modifier);
    // The option-setting callback of the input receiver.
    static void OnCaptureKey(int key, int extra);
    void ToggleAutoFight(int state);
    int IsAutoFightBarred() const;
    // A key button clicked: capture starts for that slot (slot = id - 57).
    void BeginCapture(DWORD id);
    void SetScrollPos(int pos);
    int GetScrollPos() const { return m_nScroll; }
    int GetSelectedSlot() const { return m_nSelectedSlot; }
    const SHotKey& GetEntry(int i) const { return m_Entries[i]; }
    SHotKey& Entry(int i) { return m_Entries[i]; }
    // The caption of a binding: modifier text, then the key name; empty for key 0.
    static std::u16string BindingText(const SHotKey& entry);

    // The text id of a virtual-key code's name (114 named keys); -1 (0xFFFFFFFF) for others.
    static uint32_t GetKeyNameTextID(int key);
    // The text of that id (the text of id -1 for an unnamed key).
    static const char16_t* GetKeyName(int key);

    // Window operations.
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void MouseHook(SMOUSEINFO m) override;
    void ShowWindow(int show) override;
    void ChanageScrollBar() override;
    // The click of a child by its id.
    void OnChildClick(DWORD id);

private:
    int m_bCreated = 0;
    int m_nSelectedSlot = -1;
    int m_bPageShown = 0;
    int m_nScroll = 0;
    SHotKey m_Entries[kEntryCount];
    CNUIOptionWnd* m_pOwner = nullptr;
};

// Builds a page from its layout; 0 when the layout file has no such layout.
int LoadOptionPageLayout(CUIWndDialog& page, const char* name);
// Shared by the three option pages: the header captions (own header lock state 0, the others
// 1) and the close, apply and default captions, hidden, with the screen-move range.
void SetUpOptionPage(CUIWndDialog& page, const DWORD headers[3], int ownTab, const DWORD buttons[3]);
// The four-argument key event of a page: the next page (third argument 0) or the previous.
void SwitchOptionPageByKey(int backward);
