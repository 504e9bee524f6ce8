#pragma once
// CNUITally: the PK tournament tally. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include <string>

#include "client/common/DlgCallLog.h"

class CNUITally : public TDlgSingleton<CNUITally>
{
public:
    int Create() { return RecordStep("Create"); }
    void SetNames(const std::u16string& first, const std::u16string& second)
    {
        m_strFirst = first;
        m_strSecond = second;
        Record("SetNames", first.c_str());
    }
    void SetResultColor(int kind) { Record("SetResultColor", kind); }
    void SetScores(const void* data) { Record("SetScores", data); }

    std::u16string m_strFirst;
    std::u16string m_strSecond;
};
