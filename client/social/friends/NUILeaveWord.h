#pragma once
// CNUILeaveWord: messages left for the player while offline (layout "NewLeaveWord"): the
// persons who left some, one person's messages four rows at a time with date and preview,
// the full text fetched on a click. Leaving a message for an offline friend goes out here.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

struct SLeaveWordMsg
{
    std::u16string preview;
    std::u16string text;  // empty until read
    std::u16string date;
    uint32_t flags = 0;
    uint32_t id = 0xFFFFFFFFu;
    int read = 0;
};

struct SLeaveWordPerson
{
    uint32_t id = 0xFFFFFFFFu;  // -2: the system
    int read = 0;
    int loaded = 0;
    std::u16string name;
    std::vector<SLeaveWordMsg> messages;  // by message id
};

class CNUILeaveWord : public TDlgSingleton<CNUILeaveWord, CUIWndDialog, EDlgInstance::Latest>,
                      public ctrlMessageBoxEvent,
                      public ctrlScrollBarEvent,
                      public ctrlMenuEvent
{
public:
    static constexpr uint32_t kSystem = 0xFFFFFFFEu;
    static constexpr int kMaxEntries = 8, kMaxText = 100, kMaxName = 19;
    static constexpr DWORD kRowArea = 25, kReply = 9, kText = 39;

    CNUILeaveWord() = default;
    CNUILeaveWord(const CNUILeaveWord&) = delete;
    CNUILeaveWord& operator=(const CNUILeaveWord&) = delete;

    // Builds the layout once; asks for the persons once per stay.
    int Create();
    void ClearData();
    int SetCurrentPerson(uint32_t id, const std::u16string& name);
    int HasUnreadFrom(uint32_t id) const;
    // 18134 p1 3 with the 254-byte record; 0 when not sent.
    int SendLeaveWord(const std::u16string& name, uint32_t secondId, uint32_t globalId, const std::u16string& text);
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length);
    // A whisper to an offline friend left as a message instead; nonzero when it was taken.
    int SendWhisperAsLeaveWord(const std::u16string& name, const std::u16string& text);

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void ChanageScrollBar() override;
    void ClickMenu(int command) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void VersionCtrl() override;
    void OnChildClick(DWORD id, DWORD button);
    void RefreshRows();

    int IsShown() const { return m_bShown; }
    const std::vector<SLeaveWordPerson>& GetPersons() const { return m_Persons; }
    int GetSelected() const { return m_nSelected; }
    int GetFirstRow() const { return m_nFirstRow; }
    CUICtrlMenu& GetMenu() { return m_Menu; }

    // "2009-03-05  07:08:09".
    static std::u16string DateText(int year, int month, int day, int hour, int minute, int second);

private:
    SLeaveWordPerson* FindPerson(uint32_t id);
    void OnReadAnswer(const uint8_t* bytes, size_t size);
    void BuildMenu();

    int m_bRequested = 0;
    uint32_t m_dwRequestTime = 0;
    int m_nSelected = -1;
    int m_nFirstRow = 0;
    int m_bSystemContact = 0;
    uint32_t m_dwPerson = 0xFFFFFFFFu;
    std::u16string m_strName;
    std::vector<SLeaveWordPerson> m_Persons;
    CUICtrlMenu m_Menu;
    int m_nMenuCommand = -1;
    int m_bShown = 0;
    int m_bCreated = 0;
};
