#pragma once
// The list of the system analysis window: each row with a record is painted on its own
// background colour.

#include <vector>

#include "mfc/Dc.h"
#include "win32dlg/ListCtrl.h"

// One row's paint record.
struct SListRowColor
{
    int nRow;
    COLORREF crBack;
    int bValid;
};

class CListCtrlEx : public CListCtrl
{
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    // Fills each recorded row's bounds with its colour and draws the texts of columns 0 and 1
    // (one line, vertically centred) and 2 (centred across) over it, in the default GUI font
    // and text colour. Rows without a record, and all rows while m_rows is empty, are left
    // as they were; a record of a row the list lacks is skipped.
    void OnPaint() override;

    // Replaced as a whole by the owner once the list is filled.
    std::vector<SListRowColor> m_rows;
};
