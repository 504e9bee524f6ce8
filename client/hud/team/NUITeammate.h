#pragma once
// CNUITeammate: the teammate panel (layout "TEAMMATE_DLG") at the right edge of the screen. It
// collapses to a toggle button and expands into one of two sub-panels: CNUISingleTeammate
// ("NewTeammateOne", 9 slots) below 10 listed members, CNUIDoubleTeammate ("NewTeammate", 18
// slots) from 10. Each slot has a portrait, a lying mark and health and mana bars; a portrait
// carries the member's tooltip and opens the member menu.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/core/UIWndDialog.h"

class CSceneObj;

// The controls of one sub-panel: first ids of its portraits, health bars, lying marks and mana
// bars, its collapse button and its leader picture.
struct STeammateSlotIds
{
    const char* layout;
    int slots;
    DWORD portrait, health, lying, mana, collapse, leader, name;
};

class CNUITeammateSlots : public CUIWndDialog
{
public:
    explicit CNUITeammateSlots(const STeammateSlotIds& ids) : m_Ids(ids) {}
    int Build();
    const STeammateSlotIds& Ids() const { return m_Ids; }
    // The slot whose portrait, lying mark, bars or name is the child, else -1.
    int SlotOfChild(int child) const;

private:
    STeammateSlotIds m_Ids;
};

class CNUISingleTeammate : public CNUITeammateSlots
{
public:
    static constexpr STeammateSlotIds kIds = {"NewTeammateOne", 9, 4, 13, 23, 32, 3, 22, 41};
    CNUISingleTeammate() : CNUITeammateSlots(kIds) {}
};

class CNUIDoubleTeammate : public CNUITeammateSlots
{
public:
    static constexpr STeammateSlotIds kIds = {"NewTeammate", 18, 5, 23, 42, 60, 4, 41, 78};
    CNUIDoubleTeammate() : CNUITeammateSlots(kIds) {}
};

class CNUITeammate : public TDlgSingleton<CNUITeammate, CUIWndDialog, EDlgInstance::Latest>, public ctrlMenuEvent
{
public:
    static constexpr int kMaxSlots = 18;
    static constexpr int kMaxListed = 19;  // 20 records, one of them the player's own
    static constexpr DWORD kDarkColor = 0xFF282828u;
    static constexpr float kFarSquared = 2500.0f;
    static constexpr float kPickRange = 48.0f;
    static constexpr DWORD kQueryMs = 1000;
    // Below the kit's radar (206 high) with room for the title line over the panel.
    static constexpr int kTopY = 230;
    static constexpr DWORD kTitleColor = 0xFFE7CD7Eu;
    static constexpr DWORD kNameColor = 0xFF9CCFFFu;
    static constexpr int kMenuLeader = 0, kMenuMember = 1;

    CNUITeammate() = default;
    CNUITeammate(const CNUITeammate&) = delete;
    CNUITeammate& operator=(const CNUITeammate&) = delete;

    // The icon of a member's portrait by profession and variant; 299 for other values.
    static DWORD PortraitIcon(int profession, int variant);

    int InitDialog();
    int Create() { return InitDialog(); }

    void Expand(int expand);
    void RefreshMembers();
    void RefreshPositions();
    void ClearTeam();
    void ResetPanel();
    // On leaving the game world: the team cleared and the panel hidden.
    void ResetAll() { ResetPanel(); }
    void QueryPositionsThrottled();
    // The frame work before drawing: member values from their objects, bars, portrait marks.
    void SyncFrame();
    std::u16string BuildMemberTooltip(int slot) const;
    // Sets the member's tooltip lines on the portrait: the two headings, a separator, the name
    // line in the name colour and the rest in the tooltip colour.
    void ApplyMemberTooltip(CUIWndBase& portrait, int slot);

    // The name of the listed member with that ID card, or null.
    const char16_t* GetMemberName(unsigned idCard) const;
    int HasMember(unsigned idCard) const { return GetMemberName(idCard) ? 1 : 0; }
    void OnTeamNotice(int id, int p1, int p2, int p3, const void* data);

    // Mouse on slot `slot` of the shown sub-panel (-1: off the portraits).
    void HoverSlot(int slot);
    // A click on slot `slot` with the button code (3 the right button).
    void ClickSlot(int slot, DWORD button);
    void ClickMenu(int id) override;
    void DoMenuCommand(int command);

    void Render(LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    // The other mouse mode's menu click (a right click in the first mode, a double click in
    // the second) opens the member menu as the menu click does.
    void DbClick(DWORD button, LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ShowWindow(int show) override;

    int IsShown() const { return m_bShown; }
    int IsExpanded() const { return m_bExpanded; }
    int GetMemberCount() const { return m_nMemberCount; }
    int IsLeader() const { return m_bLeader; }
    int IsTeamFull() const { return m_bTeamFull; }
    int GetSlotCount() const { return m_nSlotCount; }
    int GetSelected() const { return m_nSelected; }
    int GetHovered() const { return m_nHovered; }
    DWORD GetLastKicked() const { return m_dwLastKicked; }
    const SComradeInArmsInfoEx* GetMember(int i) const
    {
        return i >= 0 && i < m_nMemberCount ? &m_Members[i] : nullptr;
    }
    CNUISingleTeammate& GetSingle() { return m_Single; }
    CNUIDoubleTeammate& GetDouble() { return m_Double; }
    // The sub-panel in use.
    CNUITeammateSlots& GetSlots();
    CUICtrlMenu& GetMenu(int which) { return m_Menus[which == kMenuLeader ? 0 : 1]; }
    CUICtrlCheckBox& GetToggle() { return m_Toggle; }
    const std::u16string& GetTitle() const { return m_strTitle; }
    // Where the title is drawn (screen position, right-aligned above the panel).
    LONG GetTitleX() const { return m_nTitleX; }
    LONG GetTitleY() const { return m_nTitleY; }
    DWORD GetPortraitIcon(int slot) const { return slot >= 0 && slot < kMaxSlots ? m_dwPortraitIcon[slot] : 0; }

    // Poses the table as the dialogs that read it see it, without the player data: `count`
    // members (the leader flag and the team-full flag follow), or a member named by ID card.
    void SetMembers(int count, int leader);
    void SetMemberName(unsigned idCard, const std::u16string& name);

private:
    // The member's scene object when it is in the member's recorded scene, else null.
    static CSceneObj* MemberObject(const SComradeInArmsInfoEx& member);
    void DrawSlots();
    // The title's place over the panel as it lies now.
    void PlaceTitle();
    void ShowConfirm(int command, DWORD first, DWORD second);
    void FillMenus();

    CNUISingleTeammate m_Single;
    CNUIDoubleTeammate m_Double;
    // Copies of the listed member records (the player data's 20 records hold 19 others at most).
    SComradeInArmsInfoEx m_Members[kMaxListed];
    int m_nMemberCount = 0;
    DWORD m_dwPortraitIcon[kMaxSlots] = {};
    int m_nSlotCount = 9;
    int m_nSelected = -1;
    int m_nHovered = -1;
    int m_nLastCommand = 0;
    DWORD m_dwLastKicked = 0xFFFFFFFFu;
    int m_bLeader = 0;
    DWORD m_dwLeaderID = 0xFFFFFFFFu;
    int m_bExpanded = 1;
    int m_bPick = 0;
    int m_bTeamFull = 0;
    CUICtrlMenu m_Menus[2];
    CUICtrlCheckBox m_Toggle;
    std::u16string m_strTitle;
    LONG m_nTitleX = 0;
    LONG m_nTitleY = 0;
    DWORD m_dwLastQuery = 0;
    int m_bQueried = 0;
    int m_bBuilt = 0;
    int m_bShown = 0;
};

// 1 when the scene object of the CRID is an active player with that ID card within `range`
// (ground distance) of the local player.
int IsTeamMemberInRange(DWORD crid, DWORD idCard, float range);
