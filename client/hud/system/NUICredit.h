#pragma once
// CNUICredit: the credits roll. "Credit.txt" (UTF-16LE) rolls upwards over the screen, each
// line brightest in the middle and fading towards the edges, looping until hidden; while shown
// the scene music is stopped and locked to track 37. Only in editions whose custom version is
// above 3. A modal window over the whole screen, not built from a layout; its background is
// texture 145.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

struct SCreditLine
{
    int32_t y = 0;
    int32_t x = 0;
    std::u16string text;  // at most 99 characters
    int32_t visible = 0;
    int32_t height = 0;
    uint16_t style = 0;  // 0, 'c', 'd', 'i' or 'j'
};

class CNUICredit : public TDlgSingleton<CNUICredit, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kLineGap = 30, kMaxChars = 99, kMusicTrack = 37;
    static constexpr uint32_t kColor = 0xF0E4C7u;
    static constexpr DWORD kBackgroundTexture = 145;

    // The lines of a credits text: split at line feeds (no empty tokens), trimmed, styled.
    static std::vector<SCreditLine> ParseLines(const std::u16string& text);
    static int FontTypeOf(uint16_t style);
    // Opacity of a line at y on a screen of height h (doubled, to 255, for "j").
    static uint32_t LineAlpha(int y, int h, uint16_t style);

    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }
    int LoadCredits();
    void UnloadCredits();
    // One frame: lines placed again when gone, moved by the speed, drawn when on screen.
    void Render(LONG x = 0, LONG y = 0) override;
    // Space toggles the speed; Esc closes the roll.
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    int IsModelDialog() override { return 1; }

    // Width of a text under a font type; the UI driver's when it exists.
    std::function<int(const std::u16string&, int)> m_Measure;
    const std::vector<SCreditLine>& GetLines() const { return m_Lines; }
    int GetSpeed() const { return m_nSpeed; }
    int ScreenWidth() const;
    int ScreenHeight() const;
    DWORD GetBackground() const { return m_dwBackground; }

private:
    std::vector<SCreditLine> m_Lines;
    uint32_t m_dwBackground = 0;
    int m_nSpeed = 1;
    int m_bShown = 0;
};
