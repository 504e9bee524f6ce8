#pragma once
// CNUIGuide: the interface guide. A full-screen modal overlay that darkens the screen and
// shows four layouts of pointer texts (left panel, top-right panel, chat, quick bar) with a
// message-ball effect at the chat pointer. While shown it arranges the HUD (chat list at
// its smallest size, chat input and the teammate panel shown) and restores it on closing;
// any click closes it. It also posts the first-enter notice once per new character.
// It acts only above custom version 2.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndBase.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIGfxMng.h"

class CNUIGuide : public TDlgSingleton<CNUIGuide, CUIWndBase, EDlgInstance::Latest>
{
public:
    static constexpr int kLayoutCount = 4;
    static constexpr int kLeft = 0, kRightTop = 1, kChat = 2, kQuickBar = 3;
    static constexpr DWORD kFillColor = 0x35000000u;
    static constexpr DWORD kUIPicture = 2;
    static constexpr int kChatGfxPic = 32;
    static constexpr int kChatListWidth = 367, kChatListHeight = 82;
    static constexpr uint32_t kFirstEnterText = 7191;
    static constexpr int kFirstEnterBallLevel = 9;
    static constexpr DWORD kFirstEnterBallKind = 18;
    // The open-system slot whose key text fills the first-enter notice.
    static constexpr int kHelpSlot = 23;

    CNUIGuide();
    ~CNUIGuide() override;
    CNUIGuide(const CNUIGuide&) = delete;
    CNUIGuide& operator=(const CNUIGuide&) = delete;

    static CNUIGuide* GetGuide() { return GetInstance(); }

    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void Click(DWORD button, LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ShowWindow(int show) override;
    int IsModelDialog() override { return 1; }

    // Builds the overlay: a window number, the four layouts placed by the screen size, their
    // captions. 1.
    int Create();
    void ShowFirstEnterNotice();
    // A set flag also clears the open count.
    void SetNewPlayerFlag(int flag);
    int GetNewPlayerFlag() const { return m_nNewPlayer; }
    // The open count and the first-notice flag cleared (the player left the game).
    void ResetCounters();

    int IsShown() const { return GetWindowLayer() != 0; }
    int GetOpenCount() const { return m_nOpenCount; }
    int IsFirstNoticeShown() const { return m_bFirstNoticeShown; }
    DWORD GetHeldPic() const { return m_hPic; }
    CUIWndDialog& GetLayout(int i) { return m_Layouts[i & 3]; }
    const UIGfxInstance& GetBallGfx() const { return m_BallGfx; }

    // The screen size of the configured resolution.
    static int ScreenWidth();
    static int ScreenHeight();

private:
    void ArrangeShell();
    void RestoreShell();

    CUIWndDialog m_Layouts[kLayoutCount];
    UIGfxInstance m_BallGfx;
    DWORD m_hPic = 0;
    int32_t m_nNewPlayer = 0;
    int32_t m_nOpenCount = 0;
    int32_t m_bFirstNoticeShown = 0;
    int32_t m_bSavedTeammate = 0;
    int32_t m_bSavedChatInput = 0;
    int32_t m_nSavedChatWidth = 0;
    int32_t m_nSavedChatHeight = 0;
    int m_bPicQueried = 0;
};
