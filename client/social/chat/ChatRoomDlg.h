#pragma once
// CChatRoomDlg: the chat rooms (layout "ChatRoomDlg"): every room in three lists by kind,
// joining, leaving and the answers of the server's chat-room messages. One request waits at
// a time; its buttons stay disabled until the matching answer ends it. While the player is in
// a room, the chat offers it as channel 17.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/social/chat/ChatLookDlg.h"
#include "client/social/chat/ChatRoomCreateDlg.h"
#include "client/social/chat/ChatRoomSetDlg.h"
#include "client/social/chat/PasswardValidateDlg.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

struct SChatRoomBrief
{
    uint32_t id = 0xFFFFFFFFu;
    int kind = -1;
    int members = 0;
    int maxMembers = 1;
    std::u16string name;
};

struct SChatRoomMember
{
    uint32_t id = 0xFFFFFFFFu;
    std::u16string name;
};

// An empty name first, else the names compared without regard to case.
int CompareMembersByName(const SChatRoomMember& a, const SChatRoomMember& b);

struct SChatRoomDetail
{
    uint32_t id = 0xFFFFFFFFu;
    int kind = 0;
    uint16_t maxMembers = 1;
    std::u16string name;
    std::u16string digest;  // the 16 digest bytes as 8 units
    std::u16string notice;
    std::vector<SChatRoomMember> members;
    std::vector<SChatRoomMember> black;
    uint32_t requestTime = 0;
    int received = 0;

    // Out of both lists, then into list 0 (members) or 1 (black list) at its sorted place.
    void AddMember(uint32_t memberId, const std::u16string& memberName, int list);
    // The first entry with the id out of each list; 1 when one was removed.
    int RemoveMember(uint32_t memberId);
    void Reset() { *this = SChatRoomDetail(); }
};

class CChatRoomDlg : public TDlgSingleton<CChatRoomDlg, CUIWndDialog, EDlgInstance::Latest>,
                     public ctrlScrollBarEvent,
                     public CPasswardValidateCallBack
{
public:
    enum : int
    {
        kWaitIdle = 2,
        kWaitCreate = 4,
        kWaitChange = 8,
        kWaitLeave = 16,
        kWaitJoin = 32,
        kWaitRoomList = 512,
        kWaitMembers = 1024,
    };
    static constexpr DWORD kCreate = 52, kSettings = 53, kLeave = 54, kJoin = 64, kClose = 61;
    static constexpr DWORD kRoomName = 60, kWaitLabel = 63, kHidden = 62;
    static constexpr int kRows = 19;
    // Per list: first row label, current-room bar, scroll bar, wheel area, room kind.
    struct SListIds
    {
        DWORD firstRow, bar, scroll, wheel;
        int kind;
    };
    static constexpr SListIds kLists[3] = {{32, 31, 51, 7, 0}, {90, 89, 109, 65, 2}, {135, 134, 154, 110, 1}};

    CChatRoomDlg() = default;
    CChatRoomDlg(const CChatRoomDlg&) = delete;
    CChatRoomDlg& operator=(const CChatRoomDlg&) = delete;

    int Create();
    void ClearData();
    int IsOpen() const { return m_bShown || m_LookDlg.IsShown(); }
    int IsShown() const { return m_bShown; }
    int GetRoomID() const { return static_cast<int>(m_dwCurrentRoom); }

    void ShowWindow(int show) override;
    void ShowRoomList(int show);
    int SetWaitState(int kind, int begin, const void* data, int length, const char16_t* text);
    void LockButtons(int lock);
    void RequestRoomList();
    void JoinRoom(uint32_t room);
    // A room that asks for its password: the prompt opens over the list, its digest joins.
    void OnPasswardAccept(const void* data, int bytes) override;
    void OnPasswardCancel() override;
    uint32_t GetPasswordRoom() const { return m_dwPasswordRoom; }
    SChatRoomBrief* FindRoom(uint32_t room);
    SChatRoomDetail* FindOwnRoom(uint32_t room);
    std::u16string GetRoomName(uint32_t room) const;
    std::u16string GetMemberName(uint32_t room, uint32_t id) const;
    std::u16string GetBlackName(uint32_t room, uint32_t id) const;
    void AddMember(uint32_t room, uint32_t id, const std::u16string& name, int list);
    void RemoveMember(uint32_t room, uint32_t id, const std::u16string& name);
    void RemoveRoom(uint32_t room);
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length);

    void RefreshRoomLists();
    void RefreshAllListMarks();

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void ChangeScrollBar(DWORD bar) override;
    void OnChildClick(DWORD id);

    CChatRoomCreateDlg& GetCreateDlg() { return m_CreateDlg; }
    CChatRoomSetDlg& GetSetDlg() { return m_SetDlg; }
    CChatLookDlg& GetLookDlg() { return m_LookDlg; }
    CPasswardValidateDlg& GetPasswardDlg() { return m_PasswardDlg; }
    const std::vector<SChatRoomBrief>& GetRooms() const { return m_Rooms; }
    const std::vector<SChatRoomDetail>& GetOwnRooms() const { return m_OwnRooms; }
    const SChatRoomDetail& GetViewedRoom() const { return m_Viewed; }
    SChatRoomDetail& ViewedRoom() { return m_Viewed; }
    int GetWaitState() const { return m_nWait; }
    int HasOwnRoom() const { return m_bHasOwnRoom; }
    uint32_t GetSelectedRoom() const { return m_dwSelected; }
    uint32_t GetHoveredRoom() const { return m_dwHovered; }
    const std::u16string& GetWaitText() const { return m_strWaitText; }
    const std::string& GetRequestData() const { return m_RequestData; }

    DWORD GetBackPic() const { return m_hBackPic; }

private:
    void FreeBackPic();
    static constexpr DWORD kSelectedBack = 0x4C00FF80u, kHoverColor = 0xFFFF0000u;
    static DWORD KindColor(int kind);
    void FillRoomList(const SListIds& list, const std::vector<const SChatRoomBrief*>& rooms, int first);
    void RefreshListMarks(const SListIds& list);
    void RefreshMembers() { m_LookDlg.RefreshMembers(); }
    void RefreshChannelMenu() {}
    void AskOwnRooms();
    void ResetViewedRoom() { m_Viewed.Reset(); }
    uint32_t OwnId() const;
    std::u16string OwnName() const;
    int RowRoomAt(LONG x, LONG y);

    CChatRoomCreateDlg m_CreateDlg;
    CChatRoomSetDlg m_SetDlg;
    CChatLookDlg m_LookDlg;
    CPasswardValidateDlg m_PasswardDlg;
    uint32_t m_dwPasswordRoom = 0xFFFFFFFFu;
    void AskPassword(uint32_t room, uint32_t text);
    void ClosePasswordPrompt();
    std::vector<SChatRoomBrief> m_Rooms;
    std::vector<SChatRoomDetail> m_OwnRooms;
    SChatRoomDetail m_Viewed;
    int m_bHasOwnRoom = 0;
    uint32_t m_dwCurrentRoom = 0xFFFFFFFFu;
    int m_nWait = kWaitIdle;
    std::string m_RequestData;
    std::u16string m_strWaitText;
    uint32_t m_dwSelected = 0xFFFFFFFFu;
    uint32_t m_dwHovered = 0xFFFFFFFFu;
    uint32_t m_dwRoomListTime = 0;
    uint32_t m_dwOwnRoomTime = 0;
    uint32_t m_dwAnimTime = 0;
    DWORD m_hBackPic = 0;  // the list's background picture, held while shown
    int m_nDots = 0;
    int m_bListReceived = 0;
    int m_bShown = 0;
    int m_bCreated = 0;
};
