#pragma once
// CNpcChatDlg: the NPC dialogue window ("NpcChatDlg"): the NPC's name as caption, the NPC's
// and the player's portraits, the inquiry text and the answer options. Clicking an option
// sends its id (request 4277); the end control ends the talk (request 4273). The player
// dialogue window and the ranking board build on it.

#include <cstdint>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIWndDialog.h"

// The option list's event sink: a click on a line with non-zero data answers with it.
class CInquiryListBoxEvent : public ctrlListBoxEvent
{
public:
    void ClickListBox() override;
    CUICtrlListBox* m_pOptionList = nullptr;
};

class CNpcChatDlg : public TDlgSingleton<CNpcChatDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kOptionTextUnits = 234;
    // A server-given option: its id (-22 to -1) and text.
    struct SInquiryOption
    {
        uint32_t dwID = 0;
        char16_t szText[kOptionTextUnits] = {};
    };

    CNpcChatDlg() = default;
    ~CNpcChatDlg() override;
    // The NPC window (null when none exists).
    static CNpcChatDlg* GetNpcChatDlg() { return GetInstance(); }

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // Builds the window once; the created result (0 without the layout or its option list).
    virtual int InitDialog();
    // An inquiry: `count` option values after the speaker's words; the words the data lacks
    // are not read.
    virtual void ShowInquiry(int count, const uint8_t* data, int length);

    // Text ids below 0xFFFFFFEA; -22 to -1 name the server-given options (null when none).
    const char16_t* GetOptionText(uint32_t value) const;
    // A server-given option: id at byte 4, the text from byte 8 up to its terminator or the
    // end of the data.
    void AddOption(const uint8_t* record, int length);
    virtual void ClearAndHide();
    // Ends the talk: hidden, request 4273.
    virtual void SendEndInquiry();

    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    CInquiryListBoxEvent& GetListEvent() { return m_ListEvent; }
    uint32_t GetNpcCRID() const { return m_dwNpcCRID; }
    int GetNpcPortrait() const { return m_nNpcPortrait; }
    int GetPlayerPortrait() const { return m_nPlayerPortrait; }
    const std::vector<SInquiryOption>& GetOptions() const { return m_Options; }
    // The angle of (x, z) in [0, 2pi): 0 along +z, pi/2 along +x.
    static float FacingAngle(float x, float z);

protected:
    // For the windows built on this one: they are not the NPC window.
    struct SDerived
    {
    };
    explicit CNpcChatDlg(SDerived);

    // Builds from `layout` with the option list set up; the created result.
    int CreateFromLayout(const char* layout);
    // Fills the text list with `text` and the option list with `count` values from `values`.
    void FillInquiry(uint32_t text, const uint8_t* values, int count);
    // The portrait of an icon id drawn into picture `number`; -1 clears it.
    void SetPortrait(int number, int icon);
    // Fetches the missing portraits (and the NPC's caption) again.
    virtual void RetryPortraits();
    // A frame's countdown for the missing portraits.
    void RunPortraitCountdown();

    uint32_t m_dwNpcCRID = 0;
    int m_bCreated = 0;
    CInquiryListBoxEvent m_ListEvent;
    int m_nNpcPortrait = -1;
    int m_nPlayerPortrait = -1;
    std::vector<SInquiryOption> m_Options;
    int m_nTextList = 9;
    int m_nOptionList = 16;
    int m_nNpcPic = 14;
    int m_nPlayerPic = 15;
    int m_nEndCtrl = 1;

private:
    void ShowNpcSide(int refresh);
};
