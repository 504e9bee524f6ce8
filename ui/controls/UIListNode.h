#pragma once
// SUIListNode: one row of a list box: a rich-text string with the rectangle it takes in the list's content, its
// colours, a tooltip line, a link text, an item value, a flash count and its runs; SUIRectNode: a run, the rectangle
// of a hyperlink or an inline picture of the row (relative to the row's text origin).

#include <cstdint>

#include "ui/render/UIGfxMng.h"
#include "ui/text/SortArray.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"

enum ENUM_UI_RECTNODE_TYPE : int32_t
{
    UI_RECTNODE_NONE = 0,
    UI_RECTNODE_ACTIVESTRING = 1,
    UI_RECTNODE_GFX = 2,
    UI_RECTNODE_HYPERLINK = 3,
};

struct SUIRectNode
{
    SUIRectNode() { ClearUp(); }
    void ClearUp()
    {
        nType = UI_RECTNODE_NONE;
        nStart = 0;
        nLength = 0;
        bActive = 0;
        dwNumber = 0;
        Instance.ClearUp();
    }
    int IsMouseOn(int x, int y) const { return left <= x && x < right && top <= y && y <= bottom; }
    int IsMouseOn(int x) const { return left < x && x < right; }
    int operator>(const SUIRectNode& other) const { return left < other.left && top <= other.top; }
    int IsActiveString() const { return nType == UI_RECTNODE_ACTIVESTRING; }
    int IsGfx() const { return nType == UI_RECTNODE_GFX; }
    int IsHyperlink() const { return nType == UI_RECTNODE_HYPERLINK; }
    void SetType(int type) { nType = type; }

    int left = 0, top = 0, right = 0, bottom = 0;
    int32_t nType;
    int32_t nStart;
    int32_t nLength;
    int32_t bActive;
    uint32_t dwNumber;  // hyperlinks: the handle; pictures: the ordinal in the row from 1
    UIGfxInstance Instance;
};

struct SUIListNode
{
    SUIListNode() { ClearUp(); }
    SUIListNode(const SUIListNode& other) = default;
    SUIListNode& operator=(const SUIListNode& other) = default;
    ~SUIListNode() = default;

    void ClearUp();
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    void OffsetX(int d)
    {
        left += d;
        right += d;
    }
    void OffsetY(int d)
    {
        top += d;
        bottom += d;
    }
    void SetPos(int x, int y, int w, int h, int lineCount)
    {
        left = x;
        top = y;
        right = x + w;
        bottom = y + h;
        nLines = lineCount;
    }
    int IsMouseOn(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    int GetCurActiveRect(int x, int y) const;
    int GetCurActiveString(int run, CUIEditString& out) const;
    SUIRectNode* FindHyperlinkByHandle(DWORD handle);
    SUIRectNode* FindGfxByHandle(DWORD handle);
    void DelAllHyperlink();
    void SetString(const char16_t* text, int width, int left, int top, int gfx, int hyperlinks, int wholeKeen);
    // Lays the row out: lines of the text wrapped to width, its rectangle and its runs. The caller has put its char
    // and line gaps into the driver's text settings.
    void UpdateData(int width, int left, int top, int gfx, int hyperlinks, int wholeKeen);
    int AddActiveString(const char16_t* pattern, int width, int left, int top, int gfx, int hyperlinks, int wholeKeen);
    void UpdatePos(int gfx, int hyperlinks);
    void Swap(SUIListNode& other);
    int RunCount() const { return Runs.m_nCount; }
    SUIRectNode* Run(int i) { return i >= 0 && i < Runs.m_nCount ? Runs.GetAt(i) : nullptr; }
    const SUIRectNode* Run(int i) const { return i >= 0 && i < Runs.m_nCount ? Runs.GetAt(i) : nullptr; }

    int left = 0, top = 0, right = 0, bottom = 0;
    CUIEditString strText;
    CUIEditString strTootips;
    CUIEditString strLinkTxt;
    DWORD dwItemData = static_cast<DWORD>(-1);
    int nTootipsWidth = 0;
    int nLines = 0;
    DWORD dwTxtColor = 0xFFE7CD7E;
    DWORD dwBkColor = 0;
    DWORD dwFrameColor = 0;
    int nFlashCount = 0;
    CSortArray<SUIRectNode> Runs;
};
