#pragma once
// Item tooltips: UI_ITEM_TOOTIPS_DESC, the lines of one tooltip box, wrapped to its width,
// placed against an anchor rectangle and drawn; SCallBackTips, a description with user data
// that windows fill on demand; CUICtrlItemTootips, the tooltip window of the UI core.

#include <cstdint>
#include <memory>

#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"

struct UITipsLine
{
    DWORD dwColor = 0;
    DWORD dwBkColor = 0;
    int nWidth = 0;
    int nAlign = 0;  // 0 left, 1 centred, else right
    int nSpare = 0;
    CUIEditString strText;
    int nLineGap = 0;  // pixels below the line; a separator's or picture line's whole height
    int bSeparator = 0;
    DWORD dwPic = 0;
    int nFontType = 0;

    // Back to the start state; the text keeps its buffer.
    void Reset();
};

struct UI_ITEM_TOOTIPS_DESC
{
    static constexpr DWORD kMaxLines = 48;
    static constexpr DWORD kMinTipsWidth = 200;
    static constexpr DWORD kTipsColor = 0xFFE7CD7Eu;

    // Makes the first companion description.
    UI_ITEM_TOOTIPS_DESC();
    // A description without a companion (the owner is not kept).
    UI_ITEM_TOOTIPS_DESC(int, void* owner);
    // Copies share the companion.
    UI_ITEM_TOOTIPS_DESC(const UI_ITEM_TOOTIPS_DESC& other);
    UI_ITEM_TOOTIPS_DESC& operator=(const UI_ITEM_TOOTIPS_DESC& other);
    ~UI_ITEM_TOOTIPS_DESC();
    UI_ITEM_TOOTIPS_DESC& operator+=(const UI_ITEM_TOOTIPS_DESC& other);

    // Adds text wrapped at m_nTipsWidth (at least 200); a colour code in force at a break
    // starts the next line. Continuation lines use font 0 and carry no picture.
    void AddString(const char16_t* text, DWORD color, DWORD bkColor, int align, int fontType, DWORD pic);
    // One line of count characters (-1: all) without wrapping; widens the box to fit.
    void AddSingleString(const char16_t* text, int count, DWORD color, DWORD bkColor, int align, int fontType,
                         DWORD pic);
    void AddLine(int height);
    void AddPic(DWORD pic, int align, int height);
    void SetLastLineGap(int gap);
    // Widens the box by half, removes empty lines and joins short lines to the kept line
    // before them.
    void DeleteAllEmptyLine();
    void ClearString();
    void SetTipsWidthFixed(int fixed) { m_bAutoWidth = fixed ? 0 : 1; }
    void SetTooltips(const char16_t* text);
    void UpdateFrameSize(int = 0);
    // Places the box by m_ePosType against the anchor and keeps it on the screen.
    void RepairRenderPosition(int& x, int& y) const;
    void CalcAllTipsPos(int x, int y, int useAnchor);
    void Render(int x, int y);

    DWORD m_nMaxLineWidth = 0;
    DWORD m_nTotalHeight = 0;
    DWORD m_nTipsWidth = kMinTipsWidth;
    DWORD m_nLineNumb = 0;
    UITipsLine m_Lines[kMaxLines];
    UITipsLine m_ExLines[kMaxLines];
    DWORD m_dwIconPic = 0;
    int m_nIconTop = 0;
    int m_bIconBorder = 0;
    int m_rcAnchor[4] = {};  // left, top, width, height
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    int m_nTextMargin = 5;
    int m_nIconX = 0;
    int m_nIconY = 0;
    int m_nIconFrame = 0;
    int m_bAutoWidth = 1;
    int m_nPosX = 0;
    int m_nPosY = 0;
    ENUM_TOOTIPS_POS_TYPE m_ePosType = UI_TIPSPOS_5;
    int m_nSpare0 = 0;
    UI_ITEM_TOOTIPS_DESC* m_pCompareTips = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pCompareTips2 = nullptr;
    int m_nSpare1 = 0;
    int m_bPosLocked = 0;
    int m_nSpare2 = 0;

private:
    void CopyFields(const UI_ITEM_TOOTIPS_DESC& other);
    // Stores one line (step shared by AddString and AddSingleString).
    void PushLine(const char16_t* text, int count, DWORD color, DWORD bkColor, int align, int width, DWORD pic,
                  int fontType);

    // Keeps the default constructor's companion alive while any copy points at it.
    std::shared_ptr<UI_ITEM_TOOTIPS_DESC> m_spCompanion;
};

struct SCallBackTips : UI_ITEM_TOOTIPS_DESC
{
    SCallBackTips() = default;
    SCallBackTips(const SCallBackTips&) = default;
    SCallBackTips& operator=(const SCallBackTips&) = default;

    // User values back to -1 and 0; every picture of the description (and of a locked first
    // companion) is given back to the icon manager and zeroed.
    void ClearUserData();
    void SetTooltips(const char16_t* text);

    int m_nUserID = -1;
    BYTE m_byUser[2] = {255, 255};
    int m_nUserData[5] = {-1, -1, -1, -1, -1};
    int m_nUserPosType = 5;
    int m_nUserEx[4] = {};
    // The window the record was last filled for, the refresh interval in milliseconds (-1:
    // only when the window changes) and the frame time of the last refresh.
    CUIWndBase* m_pRefreshWnd = nullptr;
    int m_nRefreshInterval = -1;
    DWORD m_dwLastRefresh = 0;
};

class CUICtrlItemTootips : public CUIWndBase
{
public:
    CUICtrlItemTootips();
    CUICtrlItemTootips(const CUICtrlItemTootips& other);
    CUICtrlItemTootips& operator=(const CUICtrlItemTootips& other);
    ~CUICtrlItemTootips() override;

    int InitCtrl(void*, DWORD, DWORD) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}

    // Shows a description (not owned) with the window's bottom at the mouse; null hides it.
    void AttachTootips(UI_ITEM_TOOTIPS_DESC* desc);
    void ClearTootips() { m_pTipsDesc = nullptr; }
    UI_ITEM_TOOTIPS_DESC* GetItemTootips() const { return m_pTipsDesc; }
    void AttachTootipsWnd(CUIWndBase* wnd) { m_pAttachWnd = wnd; }
    void ShowShadow(int on) { m_bShowShadow = on; }

    CUIWndBase* m_pAttachWnd = nullptr;
    int m_nCharGap = 0;
    int m_nLineGap = 0;
    int m_bShowShadow = 1;
    int m_nTextMarginX = 1;
    int m_nTextOffsetX = 5;
    int m_nStyleLast = 5;
    CUICtrlFrame m_Frame;
    int m_nFrameEdge = 0;
    UI_ITEM_TOOTIPS_DESC* m_pTipsDesc = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pLastTipsDesc = nullptr;
    int m_bTipsChanged = 0;
};
