#pragma once
// CNUIQuickBar: the quick bar at the bottom of the game screen (layout "NUI_QUICKBAR"): three
// pages of ten shortcut slots and a single extra slot over the player data's shortcut panels
// 5, 6, 7 and 8, the experience bar, the system buttons, and the player's own commands (lying
// down, riding, the PK switch and the pick-a-player modes) on its command bar. It holds the
// expand bar, the side windows, the open-system bar and the command bar. Each slot's display
// is also kept as a view record.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/hud/quickbar/NUIOpenSystem.h"
#include "client/hud/quickbar/NUIQuickBarCommand.h"
#include "ui/controls/UICtrlClock.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CPlayerData;
class CUIWndBase;
class CSoldier;
struct SPDItem;

// What one slot picture and its clock show.
struct SQuickSlotView
{
    int32_t hasEntry = 0;
    DWORD overlayColor = 0;   // the clock's shade colour
    int32_t overlayMode = 2;  // 0 ready, 1 active, 2 stopped or blocked
    int32_t count = -1;       // -1: no count shown
    int32_t clockRunning = 0;
    DWORD clockStart = 0;   // tick count of the cool-down start
    DWORD clockLength = 0;  // milliseconds
    std::u16string keyText;
    // The picture's icon: texture id (0xFFFFFFFF for none) and its rectangle in pixels.
    DWORD iconTexture = 0xFFFFFFFFu;
    int32_t iconRect[4] = {};
    int32_t hasTips = 0;  // 1 while the picture carries a tooltip
    // What the bar draws over the picture from the fields above: the shade, the count and the key.
    CUICtrlClock clock;
};

// The 800 ms pacing of skill uses on the tick count. The very first attempt only starts the
// timer; an accepted use restarts it. Unsigned differences keep a wrapped counter working.
class CSkillUsePacer
{
public:
    static constexpr DWORD kGapMs = 800;
    int Accept(DWORD now);
    void Reset() { m_bStarted = 0; }

private:
    int32_t m_bStarted = 0;
    DWORD m_dwLast = 0;
};

class CNUIQuickBar;

// The second bar with the other two pages (layout "NUI_QUICKBAR_EXPAND"): row 1 pictures are
// children 10..19, row 2 children 20..29; page buttons 30..35.
class CNUIExpandQuickBar : public CUIWndDialog
{
public:
    explicit CNUIExpandQuickBar(CNUIQuickBar* owner) : m_pOwner(owner) {}
    int InitDialog();
    int IsLaidOut() const { return m_bLaidOut; }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    // A click (1 left, 3 the other) or double click on a child by its layout id.
    void OnChildClick(int child, DWORD button);
    void OnChildDbClick(int child);

private:
    CNUIQuickBar* m_pOwner;
    int32_t m_bLaidOut = 0;
};

// The decorative side windows: the up window of an 800 x 600 screen, the left and right ones
// of the other sizes.
template <class T>
class TQuickBarSideWin : public TDlgSingleton<T, CUIWndDialog>
{
public:
    int InitDialog(const char* layout)
    {
        if (m_bLaidOut) return 1;
        if (!this->InitUIWindow(layout)) return 0;
        m_bLaidOut = 1;
        return 1;
    }
    int IsLaidOut() const { return m_bLaidOut; }

private:
    int32_t m_bLaidOut = 0;
};

class CQuickBarLeftWin : public TQuickBarSideWin<CQuickBarLeftWin>
{
};

class CQuickBarRightWin : public TQuickBarSideWin<CQuickBarRightWin>
{
};

class CQuickBarUpWin : public TQuickBarSideWin<CQuickBarUpWin>
{
};

struct UIGfxPathInstance;
class CUICtrlButton;

class CNUIQuickBar : public TDlgSingleton<CNUIQuickBar, CUIWndDialog>
{
public:
    static constexpr DWORD kUnusableColor = 0x80AB0500u;
    static constexpr DWORD kBlockedColor = 0x64000000u;
    static constexpr int kSegments = 10;
    static constexpr int kSegmentRange = 68;

    CNUIQuickBar();
    ~CNUIQuickBar() override;

    // Lays the bar out on the first entry into the game: binds the slot keys (ids 8 + 2i and
    // 9 + 2i use slot i of the current page, 28/29 the single slot, 32/33 expand, 34..39 the
    // pages), loads and places the bar, the command bar, the expand bar, the side windows and
    // the open-system bar, lays out the player state, and binds the game's other shortcut
    // functions; 1 when laid out, 0 when a layout or an experience segment is missing.
    int InitDialog();
    // Binds the slot keys on the mouse input's shortcut manager; nothing without one.
    static void BindSlotKeys();
    // Only once laid out: showing opens the shown pages' panels, refreshes the slots and
    // flips the command bar; hiding closes the panels and the expand bar.
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;

    // --- slots
    void RefreshSlot(int panel, int x, int y);
    void RefreshPanel(int panel);
    void RefreshAllSlots();
    // The shade and blocked state of the slots on screen.
    void RefreshUsableMarks();
    void SelectPage(int page);
    void ToggleExpand();
    int GetCurrentPage() const { return m_nCurrentPage; }
    int IsExpanded() const { return m_bExpandShown; }
    // Row 1 of the expand bar shows the page after the current one (5 -> 7 -> 6 -> 5), row 2
    // the remaining one.
    static int Row1Page(int current) { return current == 5 ? 7 : current == 6 ? 5 : 6; }
    static int Row2Page(int current) { return current == 5 ? 6 : current == 6 ? 7 : 5; }
    // The view of a page's slot (main bar or expand rows) or of panel 8; null when that page
    // is not on screen or the slot is outside 0..9.
    const SQuickSlotView* GetSlotView(int panel, int slot) const;
    // A click (1 left, 3 the other button) on a child of the bar: the slot pictures 14..23 and
    // the extra slot 24 drag (left) or use (right), 33..35 expand, 37 and 38 the command bar,
    // 27 and 28 the bag and skill window, 4..13 the experience detail switch. While the player
    // is dead every click but the game shop's shows 26725.
    void ClickChild(int child, int button);
    // A double click on a child: the slot pictures activate their slot, 33 expands.
    void DbClickChild(int child);
    // The player data when a click on `child` may act: a player and laid-out bar, not dead
    // (a dead player's click shows 26725 but on the game shop's child 32); else null.
    CPlayerData* ChildClickData(int child) const;
    void UseSlot(int panel, int slot);
    // 1 when the slot's shortcut refers to a potion or ghost item of which none is left; using it says so in words.
    int IsUsedUp(int panel, int slot) const;
    static void SayUsedUp(const SPDItem* entry);
    void ActivateSlot(int panel, int slot);
    void PickOrDropSlot(int panel, int slot);
    // 1 when the true item may not be used now (a missing one is blocked).
    static int IsSlotItemBlocked(const SPDItem* trueItem);
    CSkillUsePacer& GetSkillPacer() { return m_SkillPacer; }

    // --- the bar's frame
    void Render(LONG x, LONG y) override;
    // The shades, counts and keys over the slot pictures of the bar (expandRows 0, with the single slot) or of the
    // expand bar's rows (1), whose window lies at (x, y).
    void RenderSlotClocks(int expandRows, LONG x, LONG y);
    // Progress in 1/680 of a level from the experience, the extra experience and the
    // experience each level needs.
    static int64_t CalcExpProgress(int level, uint64_t exp, uint64_t extra, uint64_t (*need)(int));
    // The experience text the bar draws.
    static std::u16string BuildExpText(int level, uint64_t exp, uint64_t extra, uint64_t (*need)(int));
    // The ten segment positions for a progress value.
    static void SplitProgress(int64_t progress, int32_t out[kSegments]);
    const int32_t* GetSegments() const { return m_nSegments; }
    const std::u16string& GetGainText() const { return m_GainText; }
    const std::u16string& GetExpText() const { return m_ExpText; }
    void ClealLogicData() override;

    // --- blinking of the system buttons (frames count drawn frames)
    // Gives the system buttons their blink effects once, from the radar's effect pictures.
    void EnsureBlinkEffects();
    // Blinks the child in step with the first blinking button; mode 0-2 picks the effect
    // picture. The child's effect, or null.
    UIGfxPathInstance* BlinkButton(int child, DWORD frames, int mode);
    CUICtrlButton* StopBlink(int child);
    int IsButtonBlinking(int child) const;
    // One drawn frame of the blinking buttons.
    void StepBlink();

    // --- commands
    void ToggleCommandBar();
    int IsCommandBarShown() const { return m_bCommandShown; }
    // A click on a child of the command bar.
    void CommandBarClick(int child);
    CNUIQuickBarCommand& GetCommandBar() { return m_Command; }
    CNUIExpandQuickBar& GetExpandBar() { return m_Expand; }
    CQuickBarLeftWin& GetLeftWin() { return m_LeftWin; }
    CQuickBarRightWin& GetRightWin() { return m_RightWin; }
    CQuickBarUpWin& GetUpWin() { return m_UpWin; }
    CNUIOpenSystem& GetOpenSystem() { return m_OpenSystem; }
    void ToggleLieDown();
    void Mount();
    void Dismount();
    void MountOrDismount();
    // Switches the player's PK mode.
    void TogglePKSwitch();
    int SetPKMode(int mode);
    void StartAskTeamMode();
    void StartPlayerCmdMode43();
    void StartAddFriendMode();
    // The mount buttons after a change of the equipment's mount slot.
    void RefreshItemButtons();
    // The per-frame rules of the command buttons.
    void UpdateCommandButtons();
    // The PK buttons of modes 0, 1 and 2 (children 41, 42 and 47 of the player state).
    void SetPKButtons(CUIWndBase* mode0, CUIWndBase* mode1, CUIWndBase* mode2);
    CUIWndBase* GetPKButton(int mode) const { return mode >= 0 && mode < 3 ? m_pPKButtons[mode] : nullptr; }
    // The command bar's buttons by child id (4 stand up/lie, 5, 6 mount, 7 dismount, 10, 11).
    void SetCommandButton(int child, CUIWndBase* button);
    CUIWndBase* GetCommandButton(int child) const;

    // The first own flag: the PK-mode watch; the controller switches only while it is 0.
    int GetFirstFlag() const { return m_nPKModeWatch; }
    void SetFirstFlag(int v) { m_nPKModeWatch = v; }
    int GetLyingWatch() const { return m_nLyingWatch; }
    int GetRidingWatch() const { return m_nRidingWatch; }
    int GetLevelWatch() const { return m_nLevel; }
    int IsLaidOut() const { return m_bLaidOut; }
    void SetUsableMarksDirty() { m_bUsableMarksDirty = 1; }

private:
    SQuickSlotView* SlotViewFor(int panel, int slot);
    // The picture of a page's slot on screen (main bar or expand rows) or of panel 8.
    CUIWndBase* SlotPictureFor(int panel, int slot);
    // The icon and tooltip of an entry on its slot picture.
    void ShowSlotPicture(CUIWndBase* picture, SPDItem* entry, SPDItem* trueItem, SQuickSlotView& view);
    void RefreshPageButtons();
    void SetSegmentTips();
    void RefreshSlotView(int panel, int slot, SQuickSlotView& view);
    // The view's shade, count and key onto its clock.
    static void ShowSlotClock(SQuickSlotView& view);

    void UpdateExperience(CSoldier* player);
    void AutoUse(CSoldier* player);

    int32_t m_bLaidOut = 0;
    CUIWndBase* m_pPKButtons[3] = {};
    CUIWndBase* m_pCommandButtons[12] = {};
    int32_t m_bCommandShown = 0;
    int32_t m_bExpandShown = 0;
    int32_t m_nCurrentPage = 5;

    // watch fields
    int32_t m_nLyingWatch = 1;
    int32_t m_nPKModeWatch = 0;
    int32_t m_nRunWatch = 1;
    int32_t m_nRidingWatch = -1;
    float m_fLieNextTime = 0.0f;
    float m_fMountNextTime = 0.0f;
    float m_fPKNextTime = 0.0f;
    int32_t m_nLevel = 0;
    int32_t m_nActiveSkill = 0;
    int64_t m_nPrestige = -1;
    int32_t m_bFirstFrameDone = 0;
    int32_t m_bMayAttack = 1;
    int32_t m_nHP = 0;
    int32_t m_nMP = 0;
    int32_t m_nStamina = 0;
    int32_t m_bUsableMarksDirty = 0;
    int32_t m_nWeaponUseState = -1;

    // slot router
    int64_t m_nLastExp = -1;
    int64_t m_nLastExtra = 0;
    int64_t m_nGain = 0;
    float m_fGainTime = 0.0f;
    std::u16string m_GainText;
    std::u16string m_ExpText;
    int32_t m_nSegments[kSegments] = {};

    SQuickSlotView m_MainSlots[10];
    SQuickSlotView m_Row1Slots[10];
    SQuickSlotView m_Row2Slots[10];
    SQuickSlotView m_ExtraSlot;
    CSkillUsePacer m_SkillPacer;

    // blinking: children 25..39, their flags and frame counters
    int32_t m_bBlinking[16] = {};
    DWORD m_dwBlinkFrames[16] = {};

    CNUIExpandQuickBar m_Expand{this};
    CQuickBarLeftWin m_LeftWin;
    CQuickBarUpWin m_UpWin;
    CQuickBarRightWin m_RightWin;
    CNUIOpenSystem m_OpenSystem;
    CNUIQuickBarCommand m_Command;
};

// The 64-bit experience of a level (the level table's row level - 1, column 0); 0 while the
// level table is not read here.
uint64_t GetLevelExpNeed(int level);

// Greys out buttons and switches off the shortcut keys by "g_CustomVersion" (0 and 1).
void ApplyRestrictedMode();

// Enables a button with its normal picture, or disables it with its disabled picture (other windows only take the
// flag).
void EnableQuickBarButton(CUIWndBase* button, int enable);
