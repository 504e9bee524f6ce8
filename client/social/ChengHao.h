#pragma once
// CChengHao: the titles window ("ChengHouDlg"), a sub-window of the state tab. It keeps the
// title in use and whether the local player's own titles were asked for in this stay; the
// title list itself is still to come (its notices are taken and dropped).

#include <cstdint>

#include "ui/core/UIWndDialog.h"

class CChengHao : public CUIWndDialog
{
public:
    static constexpr WORD kTitleRequest = 4384;

    int Create();
    void ClearData();
    void OnNotice(int id, int p1, int p2, int p3, const void* data);

    int IsOwnTitlesRequested() const { return m_bOwnRequested; }
    void SetOwnTitlesRequested(int on) { m_bOwnRequested = on; }
    int GetCurrentKey() const { return m_nCurrentKey; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
    int m_nCurrentKey = -1;
    int m_bOwnRequested = 0;
};

// Asks the server for a player's titles (4384 with the ID card number).
void RequestPlayerTitles(uint32_t playerID);
