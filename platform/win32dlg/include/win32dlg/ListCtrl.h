#pragma once
// List views in report style: columns with headings, rows of texts, one header row.
//
// Rows are kHeaderHeight pixels below the top, kRowHeight each; columns follow each other
// from x 0 with their widths.

#include <vector>

#include "mfc/Dc.h"
#include "mfc/Wnd.h"

inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

inline constexpr UINT LVIR_BOUNDS = 0;
inline constexpr UINT LVIR_ICON = 1;
inline constexpr UINT LVIR_LABEL = 2;

inline constexpr DWORD LVS_EX_GRIDLINES = 0x00000001u;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020u;

class CListCtrl : public CWnd
{
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr int kRowHeight = 18;

    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    // Inserts a column before `column` (clamped to the count); returns its index, -1 without
    // a window. A width below 0 takes 60 pixels.
    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int GetColumnCount() const;
    // Inserts a row with its first text before `item` (clamped to the count); returns its
    // index, -1 without a window.
    int InsertItem(int item, LPCSTR text);
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    // Empty for a missing row or column.
    CString GetItemText(int item, int subItem) const;
    int GetItemCount() const;
    BOOL DeleteAllItems();

    // The row's rectangle (LVIR_BOUNDS: all columns; LVIR_LABEL: column 0) in client
    // coordinates; FALSE for a missing row.
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    // The cell of a row and column (LVIR_LABEL or LVIR_BOUNDS); FALSE when either is missing.
    BOOL GetSubItemRect(int item, int subItem, UINT code, RECT& rect) const;

    // Returns the previous extended style.
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;

    // The row chosen by a click; -1 when none.
    int GetSelectionMark() const;
    int SetSelectionMark(int item);

    // The layer's look of the rows: a white background and the texts of every row (the
    // header paints itself before this).
    void OnPaint() override;
    // WM_PAINT: the header, then OnPaint.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
