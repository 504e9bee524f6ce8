#pragma once
// CNUITeamAsk: the request in-box (layout "NewApplyDlg"). Requests other players sent, then the
// player's own pending ones, in ten picture rows over a scroll bar; a row opens a question box
// that accepts, refuses or withdraws it. Four check boxes hold the request switches, and system
// button 31 of the quick bar reminds the player of unanswered requests.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUITeamAsk : public TDlgSingleton<CNUITeamAsk, CUIWndDialog, EDlgInstance::Latest>,
                    public ctrlScrollBarEvent,
                    public ctrlMessageBoxEvent
{
public:
    static constexpr int kMaxRows = 30;
    static constexpr int kShownRows = 10;
    static constexpr DWORD kClose = 1, kFirstRow = 21, kLastRow = 30, kFriendBox = 31, kTeamBox = 32, kPKBox = 33,
                           kTradeBox = 34, kScroll = 35;
    static constexpr DWORD kReminderMs = 18000;
    static constexpr DWORD kReminderFrames = 100;
    static constexpr int kReminderButton = 31;

    // One listed request: its place in the received list (or its sent-buffer slot), whether it
    // is the player's own, and a copy of the record.
    struct SAskRow
    {
        uint32_t dwSource = 0;
        uint32_t dwSent = 0;
        SApplyInfo info;
    };

    CNUITeamAsk() = default;
    CNUITeamAsk(const CNUITeamAsk&) = delete;
    CNUITeamAsk& operator=(const CNUITeamAsk&) = delete;

    // Builds the dialog once; 0 when the layout is missing.
    int InitDialog();
    int Create() { return InitDialog(); }

    // Rebuilds the list; with requests pending, the dialog hidden and `blink` set, button 31 blinks.
    void Refresh(int blink, int);
    // A request link of the message ball: {global id, kind}; codes 8 to 11 refuse, others accept.
    void OpenRequestFromLink(unsigned code, const char16_t* link, int length);
    // The request switches by kind: 0 team, 1 PK, 2 trade, 3 friend.
    void SetSwitch(int kind, int on);
    int GetSwitch(int kind);
    void ToggleSwitch(int kind);
    void ToggleMainSwitches();
    // Empties slot 0..8 of the player data's sent-request buffer and rebuilds the list.
    void ClearSentRequest(int slot);
    // On leaving the world: every switch on at the server, the last scene forgotten, every
    // sent and received request withdrawn (message 4308) and emptied.
    void ResetAll();
    void FrameLogic();

    void RebuildList();
    void DrawRows();
    std::u16string BuildDescription(int entry) const;
    void AnswerRequest(int entry, int answer);
    int CanAcceptTrade(int entry);
    void OnChildClick(int child);

    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void MouseOut() override { CUIWndDialog::MouseOut(); }
    void ChanageScrollBar() override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;

    int IsShown() const { return m_bShown; }
    int GetRowCount() const { return m_nRowCount; }
    const SAskRow* GetRow(int i) const { return i >= 0 && i < m_nRowCount ? &m_Rows[i] : nullptr; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetSelected() const { return m_nSelected; }
    DWORD GetLastScene() const { return m_dwLastScene; }
    void SetLastScene(DWORD scene) { m_dwLastScene = scene; }
    DWORD GetReminderTick() const { return m_dwReminderTick; }

private:
    void ScrollTo(int pos);
    void SendSwitch(int kind, int on);
    DWORD SwitchBox(int kind) const;

    SAskRow m_Rows[kMaxRows];
    int m_nRowCount = 0;
    int m_nScrollPos = 0;
    int m_nSelected = -1;
    DWORD m_dwFirstRowNumber = 0;
    DWORD m_dwLastRowNumber = 0;
    std::u16string m_strDescription;
    DWORD m_dwReminderTick = 0;
    DWORD m_dwLastScene = 0xFFFFFFFFu;
    int m_bBuilt = 0;
    int m_bShown = 0;
};
