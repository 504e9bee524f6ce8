#pragma once
// Item tooltips: UI_ITEM_TOOTIPS_DESC, the lines of one tooltip box; SCallBackTips, a
// description that windows fill on demand; CUICtrlItemTootips, the tooltip window of the UI
// core. Wrapping, placement and drawing join them with the tooltip code; until then a
// description keeps its lines as they are added and draws nothing.

#include <cstdint>

#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"

struct UITipsLine
{
    DWORD dwColor = 0;
    DWORD dwBkColor = 0;
    int nWidth = 0;
    int nAlign = 0;
    int nSpare = 0;
    CUIEditString strText;
    int nLineGap = 0;
    int bSeparator = 0;
    DWORD dwPic = 0;
    int nFontType = 0;
};

struct UI_ITEM_TOOTIPS_DESC
{
    static constexpr DWORD kMaxLines = 48;

    UI_ITEM_TOOTIPS_DESC() = default;
    UI_ITEM_TOOTIPS_DESC(const UI_ITEM_TOOTIPS_DESC&) = default;
    UI_ITEM_TOOTIPS_DESC& operator=(const UI_ITEM_TOOTIPS_DESC&) = default;

    // Adds a line of text; nothing for a null text or when every line is in use.
    void AddString(const char16_t* text, DWORD color, DWORD bkColor, int align, int fontType, DWORD pic)
    {
        if (!text || m_nLineNumb >= kMaxLines) return;
        UITipsLine& line = m_Lines[m_nLineNumb++];
        line.strText = text;
        line.dwColor = color;
        line.dwBkColor = bkColor;
        line.nAlign = align;
        line.nFontType = fontType ? 1 : 0;
        line.dwPic = pic;
    }
    void ClearString()
    {
        for (DWORD i = 0; i < m_nLineNumb; ++i) m_Lines[i] = UITipsLine();
        m_nLineNumb = 0;
        m_nMaxLineWidth = 0;
        m_nTotalHeight = 0;
    }
    // Draws the box at (x, y).
    void Render(int, int) {}

    DWORD m_nMaxLineWidth = 0;
    DWORD m_nTotalHeight = 0;
    DWORD m_nTipsWidth = 200;
    DWORD m_nLineNumb = 0;
    UITipsLine m_Lines[kMaxLines];
    int m_rcAnchor[4] = {};  // left, top, width, height
    int m_nPosX = 0;
    int m_nPosY = 0;
    ENUM_TOOTIPS_POS_TYPE m_ePosType = UI_TIPSPOS_5;
};

struct SCallBackTips : UI_ITEM_TOOTIPS_DESC
{
    // Clears the user values.
    void ClearUserData()
    {
        m_nUserID = -1;
        for (int& v : m_nUserData) v = -1;
    }
    // Answers with a plain one-line text.
    void SetTooltips(const char16_t* text)
    {
        ClearString();
        AddString(text, 0xFFE7CD7Eu, 0, 1, 0, 0);
    }

    int m_nUserID = -1;
    int m_nUserData[5] = {-1, -1, -1, -1, -1};
    // The window the record was last filled for, the refresh interval in milliseconds (-1:
    // only when the window changes) and the frame time of the last refresh.
    CUIWndBase* m_pRefreshWnd = nullptr;
    int m_nRefreshInterval = -1;
    DWORD m_dwLastRefresh = 0;
};

class CUICtrlItemTootips : public CUIWndBase
{
public:
    CUICtrlItemTootips() { SetWindowSize(150, 100); }
    int InitCtrl(void*, DWORD, DWORD) override
    {
        RegistryWindow();
        return 1;
    }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override {}

    // Shows a description (not owned); null detaches it.
    void AttachTootips(UI_ITEM_TOOTIPS_DESC* desc)
    {
        m_pLastTipsDesc = m_pTipsDesc;
        m_pTipsDesc = desc;
        m_bTipsChanged = 1;
    }
    UI_ITEM_TOOTIPS_DESC* GetItemTootips() const { return m_pTipsDesc; }

    CUIWndBase* m_pAttachWnd = nullptr;
    CUICtrlFrame m_Frame;
    int m_nFrameEdge = 0;
    UI_ITEM_TOOTIPS_DESC* m_pTipsDesc = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pLastTipsDesc = nullptr;
    int m_bTipsChanged = 0;
};
