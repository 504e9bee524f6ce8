#pragma once
// CNUITally: the PK tournament score board ("PKMatchTally"): the two team names either side of
// "VS", their scores below, the scores' colour telling the stage of the match. Shown at the right
// screen edge, its bottom on the expand bar's top edge.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

struct SWStringPair;

class CNUITally : public TDlgSingleton<CNUITally, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kFirstName = 0;
    static constexpr DWORD kVersus = 1;
    static constexpr DWORD kSecondName = 2;
    static constexpr DWORD kFirstScore = 3;
    static constexpr DWORD kSecondScore = 4;

    static constexpr DWORD kStartedColor = 0xFFFFFFFF;
    static constexpr DWORD kDecisiveColor = 0xFFFF0000;
    static constexpr DWORD kRunningColor = 0xFF808080;

    CNUITally() = default;
    CNUITally(const CNUITally&) = delete;
    CNUITally& operator=(const CNUITally&) = delete;

    // Loads "PKMatchTally"; 0 when it cannot be loaded.
    int Create();
    void SetNames(const SWStringPair& names);
    // Two little-endian int32 values: the first score, then the second.
    void SetScores(const void* scores);
    // Stage 2 white, 3 red, any other grey.
    void SetResultColor(int stage);
    void ShowWindow(int show) override;

    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    const std::u16string& GetFirstName() const { return m_strFirst; }
    const std::u16string& GetSecondName() const { return m_strSecond; }
    int32_t GetFirstScore() const { return m_nFirstScore; }
    int32_t GetSecondScore() const { return m_nSecondScore; }

private:
    std::u16string m_strFirst;
    std::u16string m_strSecond;
    int32_t m_nFirstScore = 0;
    int32_t m_nSecondScore = 0;
};
