#pragma once
// CCallboardDlg: the bulletin board ("CallboardDlg"): the bulletins' dates in a list (newest on
// top) and the selected bulletin's author, date and text. Notice 13376 sizes the board, fills
// its entries by index and appends their texts; the embedded editor ("BulletinIssueDlg") writes
// a new bulletin or changes the author's own, sent to the server in parts of 234 characters.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "rules/boards/Callboard.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIWndDialog.h"

class CBulletinEditDlg : public CUIWndDialog
{
public:
    static constexpr DWORD kTextEdit = 13;
    static constexpr DWORD kPublish = 11;
    static constexpr DWORD kCloseA = 12;
    static constexpr DWORD kCloseB = 0;
    static constexpr int kMaxChars = 599;

    CBulletinEditDlg() = default;
    ~CBulletinEditDlg() override = default;

    // 1, or 0 when the layout cannot be built.
    int InitDialog();
    // Opens the editor on a bulletin (id, its text) or, with no text, on a new one; 0 without
    // the edit box.
    int Open(int id, const char16_t* text);
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(DWORD id);

    int GetEditId() const { return m_nEditId; }
    int IsShown() const { return IsRender(); }

private:
    int m_nEditId = -1;
};

class CCallboardDlg : public TDlgSingleton<CCallboardDlg, CUIWndDialog, EDlgInstance::Latest>, public ctrlListBoxEvent
{
public:
    static constexpr DWORD kClose = 1;
    static constexpr DWORD kNew = 12;
    static constexpr DWORD kTextList = 18;
    static constexpr DWORD kDateList = 19;
    static constexpr DWORD kEdit = 20;
    static constexpr DWORD kDateLabel = 22;
    static constexpr DWORD kAuthorLabel = 23;
    static constexpr DWORD kFirstTab = 24;
    static constexpr int kMaxBulletins = 100;
    // Bytes of a bulletin record read at most.
    static constexpr uint32_t kMaxRecordBytes = 450;
    // Characters of text per request.
    static constexpr size_t kPartChars = 234;
    static constexpr int kNewBulletinLevel = 800;

    CCallboardDlg() = default;
    ~CCallboardDlg() override;

    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int, int, int, int) override {}
    void ShowWindow(int show) override { CUIWndDialog::ShowWindow(show); }
    virtual int InitDialog();
    virtual int ShowBoard(int count);
    void ClickListBox() override;

    void OnChildClick(DWORD id);
    void FillList();
    void ShowBulletin(int index);
    // A bulletin record of notice 13376 (21): read from at most 450 bytes of the data.
    int UpdateBulletin(int index, const void* data, uint32_t length);
    // Text of notice 13376 (22) appended to the bulletin with the id; the text ends at its 0 or
    // at the data's end.
    int AppendBulletinInfo(int id, const void* data, uint32_t length);
    int AppendBulletinInfo(int id, const char16_t* text);
    void SubmitBulletin(int id, const std::u16string& text);
    void ShowOnFirstTab(int show);
    // Whether the reward-task window or the board is shown.
    int IsActive() const;
    int IsShown() const { return IsRender(); }

    CCallboard& GetBoard() { return m_Callboard; }
    CBulletinEditDlg& GetEditDlg() { return m_EditDlg; }

private:
    void RedrawIfSelected(int index);

    CCallboard m_Callboard;
    CBulletinEditDlg m_EditDlg;
};

// Tells the server the board was closed (4317 p1 3).
void SendCallboardCloseMsg();
