#pragma once
// CUIPopMessageWin: the tips window (layout "BN_HELPER_ASISST"), a blinking icon that opens
// fifteen tips in the text viewer. How far the player has read is kept per account in the
// 8-byte file "User\<account>.asd" (unread, closed); paging to the last tip hides the window
// for the rest of the run.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CUIPopMessageWin : public TDlgSingleton<CUIPopMessageWin, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kTipCount = 15;

    CUIPopMessageWin() = default;
    CUIPopMessageWin(const CUIPopMessageWin&) = delete;
    CUIPopMessageWin& operator=(const CUIPopMessageWin&) = delete;

    void Create();
    void ShowTip();
    // From the text viewer: 11 or 14 the previous tip in reading order, 12 or 13 the next.
    void PageTip(int button);

    int IsShown() const { return m_bShown; }
    int GetUnread() const { return m_nUnread; }
    int IsClosed() const { return m_bClosed; }
    int GetTipIndex() const { return m_nTipIndex; }
    const std::vector<uint32_t>& GetTips() const { return m_Tips; }
    const std::string& GetFilePath() const { return m_strFilePath; }

    static constexpr DWORD kNumberColor = 0xFFF8F516u;
    void Render(LONG x, LONG y) override;
    DWORD GetAlpha() const { return m_dwAlpha; }
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;

private:
    // Reads unread and closed; false when the file is missing or shorter than 8 bytes.
    bool ReadTipsFile();
    void WriteTipsFile() const;

    int m_bClosed = 0;
    uint32_t m_dwAlpha = 255;
    int32_t m_nBlinkState = 5;
    std::string m_strFilePath;
    int32_t m_nUnread = 14;
    int32_t m_nTipIndex = -1;
    int m_bBlinkOn = 0;
    std::vector<uint32_t> m_Tips;
    std::vector<uint32_t> m_SeenTips;
    int m_bShown = 0;
};
