#pragma once
// CChatRoomCreateDlg: founding a chat room (layout "ChatRoomCreatDlg"): name, password typed
// twice into hidden boxes, kind, maximum members and a notice. Only the password's digest
// leaves the dialog; the boxes are emptied whenever it opens or the two texts differ.

#include <array>
#include <cstdint>
#include <string>

#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

// The 16 digest bytes of a room password: every second of the 32 hexadecimal digits of the
// MD5 of its UTF-16LE units (the empty password digested too).
std::array<uint8_t, 16> GetPasswordDigest(const std::u16string& password);
// The member limit of a room: "FreeMemberNum", at least 1.
int GetChatRoomMemberLimit();
// The saved create/change record; its length in `out` (0 when it could not be saved).
int SaveChatRoomRecord(int kind, int32_t room, int maxMembers, const std::u16string& name, const std::u16string& notice,
                       const std::u16string& password, uint8_t (&out)[328]);

class CChatRoomCreateDlg : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    static constexpr DWORD kOK = 30, kCancel = 31, kClose = 7, kKind2 = 32, kKind1 = 33;
    static constexpr DWORD kDisabledWords = 0xFF808080u;
    static constexpr DWORD kName = 25, kPassword = 26, kPasswordAgain = 27, kMaxMembers = 28, kNotice = 29;

    CChatRoomCreateDlg() = default;
    CChatRoomCreateDlg(const CChatRoomCreateDlg&) = delete;
    CChatRoomCreateDlg& operator=(const CChatRoomCreateDlg&) = delete;

    int Create();
    int IsShown() const { return m_bShown; }
    void ShowWindow(int show) override;
    void ShowSoftKeyboard();
    // After the two passwords differed: the password box takes the keyboard again, with the soft keyboard.
    void AskPasswordAgain();
    void LockControls(int lock);
    // Kind boxes back to kind 2, every control enabled.
    void Reset();
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(DWORD id);
    void KeyDownAfter(int key) override;

private:
    int m_bShown = 0;
    int m_bCreated = 0;
};
