#pragma once
// Horizontal sliders (track bars). The position always lies inside the range.

#include <vector>

#include "mfc/Wnd.h"

class CSliderCtrl : public CWnd
{
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    // A range given upside down is turned round; the position is clamped into it.
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Returns the previous page size.
    int SetPageSize(int size);
    int GetPageSize() const;
    // A tic mark inside the range; FALSE outside it.
    BOOL SetTic(int position);
    std::vector<int> GetTics() const;
    void ClearTics(BOOL redraw = FALSE);
    void SetPos(int position);
    int GetPos() const;
};
