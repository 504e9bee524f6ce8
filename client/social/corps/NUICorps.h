#pragma once
// CNUICorps: the corps window and the client's picture of the player's corps: the own-corps
// record, members, applicants, the title list (in its pick list), the information record and
// the notice. Three tabs: the notice, the member list and the applicants. Every corps request
// goes out as system message 18150 with the request code. The window is built from layout
// "CorpsDialog" (button 2 hides it, radios 13-15 are the tabs, label 9 the information line),
// each tab showing its page dialog ("Corps_Placard", "Corps_MemberList", "Corps_RequestInfo").

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/social/corps/NUIAppellationList.h"
#include "client/social/corps/NUIFunctionList.h"
#include "client/social/corps/NUIPlaceList.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

#pragma pack(push, 1)
struct SOwnFactionInfo
{
    uint32_t dwFactionID = 0xFFFFFFFFu;
    uint8_t byTrue = 0;
    uint16_t wJob = 0;
    uint32_t dwRights = 0;
};
#pragma pack(pop)
static_assert(sizeof(SOwnFactionInfo) == 11);

// A member entry: the 67-byte member record and the row's selection.
struct SCorpsMember
{
    static constexpr int kSize = 67;
    uint32_t id = 0;
    uint8_t formal = 0;
    std::u16string name;
    uint16_t job = 0;
    int32_t level = 0;
    uint32_t rights = 0;
    int32_t profession = 0;
    uint32_t country = 0;
    uint32_t title = 0;
    uint32_t selected = 0;
    // From the record's bytes (at least kSize).
    static SCorpsMember FromRecord(const uint8_t* record);
};

// An applicant entry: id, name, level and profession of the 92-byte notice record, and the tick.
struct SCorpsApplicant
{
    uint32_t id = 0;
    std::u16string name;
    int32_t level = 0;
    int32_t profession = 0;
    uint32_t ticked = 0;
};

class CNUICorps : public TDlgSingleton<CNUICorps, CUIWndDialog>, public ctrlScrollBarEvent, public ctrlWndDialogEvent
{
public:
    static constexpr uint16_t kSysMsg = 18150;
    static constexpr uint32_t kAllRights = 0xFFFFFFFFu;
    static constexpr uint32_t kNormalColor = 0xFFE7CD7Eu, kSelectedColor = 0xFF80C000u;
    static constexpr int kMemberRows = 11, kApplicantRows = 10;
    // Longest notice a system message carries: 474 bytes with the terminator.
    static constexpr int kMaxNoticeChars = 236;

    // The chat menu's corps-channel refresh, run whenever the own-corps record may have changed.
    inline static void (*s_pfnRefreshChannelButtons)() = nullptr;

    // Builds the window from its layout once; 0 when the layout could not be built.
    int Create();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return m_bShown; }
    void ClearData();
    void OnNotice(int id, int subCode, int result, int p3, const void* data, int length);
    void SelectTab(int tab);
    int GetTab() const { return m_nTab; }
    void ShowWindow(int show) override;
    // A click on the window: the child under the mouse is handled by OnChildClick.
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    // The tab-switch key: the next tab, or the previous one when `previous` is non-zero.
    void KeyDown(int a, int b, int previous, int d) override;
    using CUIWndDialog::KeyDown;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void OnChildClick(int id);
    // A click on a page dialog: its child goes to the page of the current tab.
    void Click_Ex(DWORD dialog, int child, DWORD button) override;
    // The page dialog of tab 0, 1 or 2 (null before Create).
    CUIWndDialog* GetPage(int tab) const { return tab >= 0 && tab < 3 ? m_TabButtons[tab].GetAttachDialog() : nullptr; }
    // A page's scroll bar moved: the page of the current tab is refreshed.
    void ChangeScrollBar(DWORD = 0) override;
    void ClickNoticePage(int id);
    void ClickMemberPage(int id);
    void ClickApplicantPage(int id);
    void RefreshMemberPage();
    void RefreshMemberRow(int row);
    void RefreshApplicantPage();
    void SyncNoticeText(int save);
    void SetInfoLine(const std::u16string& text);
    void AddMember(const uint8_t* record);
    void AddMemberFromNotice(const uint8_t* notice);
    void RemoveMember(uint32_t id);
    void AddApplicant(const uint8_t* record);
    void RemoveApplicant(uint32_t id, int refresh);
    void SendLeaveRequest(const char16_t* password);
    void OpenPasswordStep();
    void ExpelSelected();
    void SendApplicantDecision(int approve);
    // The leave or dismiss confirmation of button 126.
    void AskLeave();

    // The player's corps title: the name of the title of the player's own member entry.
    std::u16string GetOwnTitleText() const;

    SOwnFactionInfo& GetOwnInfo() { return m_OwnInfo; }
    const SOwnFactionInfo& GetOwnInfo() const { return m_OwnInfo; }
    std::vector<SCorpsMember>& GetMembers() { return m_Members; }
    std::vector<SCorpsApplicant>& GetApplicants() { return m_Applicants; }
    CNUIAppellationList& GetAppellationList() { return m_AppellationList; }
    CNUIPlaceList& GetPlaceList() { return m_PlaceList; }
    CNUIFunctionList& GetFunctionList() { return m_FunctionList; }
    SCorpsMember* FindMember(uint32_t id);
    uint16_t GetListKey() const { return m_wListKey; }
    void SetListKey(uint16_t key) { m_wListKey = key; }
    const std::array<uint8_t, 100>& GetInfoRecord() const { return m_Info; }
    const std::u16string& GetNoticeText() const { return m_strNotice; }
    const std::u16string& GetReceivedNotice() const { return m_strReceivedNotice; }
    int IsEditingNotice() const { return m_bEditingNotice; }
    int IsFirstShow() const { return m_bFirstShow; }
    CUICtrlScrollBar* GetMemberScrollBar() const { return m_pMemberScroll; }
    CUICtrlScrollBar* GetApplicantScrollBar() const { return m_pApplicantScroll; }
    // A message box; `onOK` runs when it is answered OK.
    void Box(const std::u16string& text, void (CNUICorps::*onOK)() = nullptr);
    static void Ball(const std::u16string& text, int toTab = -1);
    static void RefreshChannel();
    static void Send(uint16_t code, const void* data, int length);
    // Request 1005 for a member: position, rights, title and the operation (0, 1, 2).
    void SendAppoint(uint32_t member, uint16_t job, uint32_t rights, uint32_t title, uint8_t operation);
    // Request 1010: a title's id, its name and the operation (0 new, 1 rename, 2 delete).
    void SendTitleEdit(uint32_t title, const std::u16string& name, uint8_t operation);

private:
    void OnCreateAnswer(int result, const uint8_t* data, int length);
    void OnMembersNotice(int result, const uint8_t* data, int length);
    void OnPostChange(const uint8_t* data, int length);
    void OnApplicantsRemoved(int subCode, int result, const uint8_t* data, int length);
    void SetOwnInfo(uint32_t id, uint8_t formal, uint16_t job, uint32_t rights);
    void UpdateCorpsList();
    int LocalGlobalID(uint32_t& id) const;
    void SetRowLabels(int row, const std::u16string* texts, uint32_t color);
    void SetPageButton(int tab, int id, int active);
    void ShowPageChild(int tab, int id, int shown);
    // The first list index a page shows: its scroll bar's position, kept inside the list.
    static int FirstRow(const CUICtrlScrollBar* bar, int count, int rows);
    void FitScrollRange(CUICtrlScrollBar* bar, int count, int rows);

    CUICtrlRadioButtonEx m_TabButtons[3];
    int m_bShown = 0;
    int m_nTab = 0;
    int m_bCreated = 0;
    CNUIAppellationList m_AppellationList;
    CNUIPlaceList m_PlaceList;
    CNUIFunctionList m_FunctionList;
    std::u16string m_strReceivedNotice;
    std::u16string m_strNotice;
    int m_bEditingNotice = 0;
    std::vector<SCorpsMember> m_Members;
    SOwnFactionInfo m_OwnInfo;
    uint16_t m_wListKey = 0;
    std::array<uint8_t, 100> m_Info{};
    CUICtrlScrollBar* m_pMemberScroll = nullptr;
    int m_bFirstShow = 1;
    std::vector<SCorpsApplicant> m_Applicants;
    CUICtrlScrollBar* m_pApplicantScroll = nullptr;
};
