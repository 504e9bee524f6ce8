#pragma once
// CChengHao: the titles window ("ChengHouDlg"), a sub-window of the state tab. It lists the
// custom title, the corps title and the system titles with their time left, lets the player
// choose the title in use and set the custom title, follows the title notices and warns
// shortly before a timed title in use runs out.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

struct SChengHaoEffectNPC
{
    int32_t nEffectID = -1;
    int32_t nNameTextID = -1;
    float fValue = 0.0f;
    int32_t nMode = 1;  // 1 an absolute value, otherwise a factor
    void Reset() { *this = SChengHaoEffectNPC(); }
};

struct SUIChengHaoUnit
{
    static constexpr int kMaxEffects = 8;
    static constexpr int kCustom = -2, kCorps = -3;

    int32_t nKey = -1;
    int32_t nNameTextID = -1;
    int32_t nDescTextID = -1;
    uint32_t dwStart = 0;
    uint32_t dwEnd = 0;
    uint32_t dwLastWarn = 0;
    int32_t nEffectCount = 0;
    int32_t bActive = 0;
    SChengHaoEffectNPC Effects[kMaxEffects];
    std::u16string strName;  // the custom title's text

    void Clear() { *this = SUIChengHaoUnit(); }
    std::u16string GetName() const;
    int IsUnnamedCustom() const { return nKey == kCustom && strName.empty(); }
    int IsTimed() const { return dwEnd > dwStart; }
    int AddEffectNPC(const SChengHaoEffectNPC& entry);
};

class CChengHao : public CUIWndDialog, public CUICoreTask, public ctrlScrollBarEvent
{
public:
    static constexpr WORD kTitleRequest = 4384, kUseRequest = 4383;
    static constexpr int kClose = 0, kScroll = 26, kCurrent = 28, kFirstRow = 30, kRows = 8, kCustomBox = 39, kUse = 40,
                         kSetCustom = 41;
    static constexpr uint32_t kMaxCustomChars = 64, kMaxTitles = 512;
    static constexpr DWORD kCustomColor = 0xFFB7B7B7u, kCorpsColor = 0xFFFF8400u, kActiveColor = 0xFFE7CD7Eu;

    ~CChengHao() override;

    int Create();
    void ShowWindow(int show) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void uicore_task() override;
    void ChanageScrollBar() override { RefreshList(); }
    void OnChildClick(int child);

    void ClearData();
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length = -1);
    void RefreshList();
    void RefreshRows(int selected, int highlighted);

    int IsOwnTitlesRequested() const { return m_bOwnRequested; }
    void SetOwnTitlesRequested(int on) { m_bOwnRequested = on; }
    int GetCurrentKey() const { return m_nCurrentKey; }
    int GetSelectedKey() const { return m_nSelectedKey; }
    const std::vector<SUIChengHaoUnit>& GetTitles() const { return m_Titles; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    int IsTaskRegistered() const { return m_bTask; }

private:
    int Find(int key) const;
    void OnTitleList(int p2, const void* data, int length);
    void OnTitleChange(int p1, int p3, const void* data, int length);
    void OnCustomText(int p1, int p2, const void* data, int length);
    void SetRow(int row, const SUIChengHaoUnit* unit);
    void SetTask(int on);

    int m_nCurrentKey = -1;
    int m_bOwnRequested = 0;
    int m_nSelectedKey = -1;
    int m_nHighlightKey = -1;
    std::vector<SUIChengHaoUnit> m_Titles;
    int m_bTask = 0;
};

// Asks the server for a player's titles (4384 with the ID card number).
void RequestPlayerTitles(uint32_t playerID);
// The text of the corps title the player's corps gives; empty without one.
std::u16string GetCorpsTitleText();
