#pragma once
// UIEditNode: one line of an edit box with the measured position of every character, the
// pictures placed in it and its selection; and the markup repairs shared with pasted text.
//
// The markup: "&&" an escaped "&"; "&0nn" and "&5nnnnnnnnn" skipped; "&1nn" a system colour
// (nn 99 ends it); "&2rrrgggbbb" an RGB colour; "&3wwwhhhiiii" a picture space; "&<nnnn" text
// "&>" a hyperlink. A code counts only where its "&" is not itself preceded by "&".

#include <cstdint>

#include "ui/render/UIGfxMng.h"
#include "ui/text/SortArray.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"

enum ENUM_EDIT_UNIT_TYPE : int
{
    EDIT_UNIT_CHAR = 0,
    EDIT_UNIT_AMP = 1,
    EDIT_UNIT_SYSCOLOR = 2,
    EDIT_UNIT_RGBCOLOR = 3,
    EDIT_UNIT_HYPERLINK = 5,
    EDIT_UNIT_GFX = 6,
};

struct UIEditUnit
{
    int nType = EDIT_UNIT_CHAR;
    DWORD dwData = 0;  // link id, or the 1-based index of the line's picture instance
    int nPos = 0;      // x of the unit's left edge from the line's start
    int nStrNumb = 1;  // characters of the code the unit belongs to
};

struct UIEditNode
{
    UIEditNode();

    // Parses and measures the line; 1 when its text had to be repaired (counter grows by the
    // characters added), else the value changed held.
    int UpdateGfx(int& counter, int& changed, int gfx, int hyperlink, int color);
    // Places the line and computes its visible part.
    void UpdateData(int width, int hideWidth, int x, int y);
    void SetTopOffset(int dy);
    void Select(int a, int b);
    void SelectAll() { Select(0, strText.GetLength()); }
    void CancelSelect();
    void ClearUp();
    int IndexToWindow(int i) const;
    int WindowToIndex(int x) const;
    int WindowToGfx(int x) const;
    int GetTextWidth(int a, int b) const;
    int GetAllUnitWidth() const;
    int GetLengInWidth(int first, int& width) const;
    int GetHeightOffset(int first, int count) const;
    int GetLeftUnitWidth(int i) const;
    int GetRightUnitWidth(int i) const;
    int GetLeftUnitStrNumb(int i) const;
    int GetRightUnitStrNumb(int i) const;
    void ReleaseResource(int first, int count);
    int IsHeader(int i) const { return i == 0; }
    int IsTail(int i) const { return i >= strText.GetLength(); }
    int IsRightCtrlChar(int i) const;
    int IsLeftCtrlChar(int i) const;
    int IsRightSysColor(int i) const { return IsRightCode(i, u'1', 4); }
    int IsRightRGBColor(int i) const { return IsRightCode(i, u'2', 11); }
    int IsRightGfx(int i) const { return IsRightCode(i, u'3', 12); }
    int IsRightHyperlink(int i) const { return IsRightCode(i, u'<', 4); }
    int IsLeftSysColor(int i) const { return i >= 4 && IsRightSysColor(i - 4); }
    int IsLeftRGBColor(int i) const { return i >= 11 && IsRightRGBColor(i - 11); }
    int IsLeftGfx(int i) const { return i >= 12 && IsRightGfx(i - 12); }
    int IsLeftHyperlink(int i) const;
    int IsRightEndColor(int) const { return 0; }
    int IsLeftEndColor(int) const { return 0; }
    int IsCanInsertCtrl(int i) const;
    int IsCanInsertNumb(int i) const;

    int UnitCount() const { return UnitArray.m_nCount; }
    const UIEditUnit& Unit(int i) const { return UnitArray.m_pData[i]; }

    int nLeft = 0;
    int nRight = 0;
    int nTop = 0;
    int nBottom = 0;
    CUIEditString strText;
    int nShowOffsetX = 0;
    int nShowOffsetY = 0;
    int nShowBegin = 0;
    int nShowNumb = 0;
    int nShowWidth = 0;
    int nSelX = 0;
    int nSelY = 0;
    int nSelBegin = 0;
    int nSelNumb = 0;
    int nSelWidth = 0;
    int bSelect = 0;
    int nSelStart = 0;
    int nSelEnd = 0;
    int nHideWidth = 0;
    int nCharGap = 0;
    int nLineGap = 0;
    int bOpenGfx = 0;
    int bOpenHyperlink = 0;
    int bOpenColorCtrl = 0;
    CSortArray<UIGfxInstance> GfxArray;
    CSortArray<UIEditUnit> UnitArray;

private:
    int IsRightCode(int i, char16_t kind, int need) const;
    int UnitPos(int i) const { return UnitArray.m_pData[i].nPos; }
    int InsertPosOf(int pos, int from) const;
    void AddUnits(int type, DWORD data, int pos, int strNumb, int count);
};

// Repairs the markup of a pasted string whatever the switches; 1 when it changed.
int NormalizeMarkup(CUIEditString& s);

// The repairs one code gets, at the "&" at i; each adds to added the characters it inserted
// and answers whether it changed the string.
int RepairSysColorCode(CUIEditString& s, int i, int& added);
int RepairRGBColorCode(CUIEditString& s, int i, int& added);
int RepairGfxCode(CUIEditString& s, int i, int& added);
// The link's end ("&>") in end.
int RepairLinkCode(CUIEditString& s, int i, int& added, int& end, int emptyText);
