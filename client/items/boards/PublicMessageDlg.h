#pragma once
// CPublicMessageDlg: server announcements as coloured lines across the top of the screen
// (layout "publicMessageWnd"): up to three at a time, each on a translucent bar for 12, 5 or
// 3 seconds counted from its first drawing. A leading colour tag ("#red", ...) colours the
// rest of the text. The window is an invisible overlay that never takes the mouse.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

// A piece of a message's content.
class CMsgTextNodeBase
{
public:
    virtual ~CMsgTextNodeBase() = default;
    virtual void Render(int x, int y) = 0;
    // Measures, stores and returns the width.
    virtual int CalcWidth() = 0;
    virtual int GetHeight() = 0;

    int m_nWidth = 0;
};

// A run of text in one colour.
class CMsgTextNode_txt : public CMsgTextNodeBase
{
public:
    CMsgTextNode_txt(std::u16string text, int fontIndex, uint32_t colour)
        : m_strText(std::move(text)), m_nFontIndex(fontIndex), m_dwColour(colour)
    {
    }
    void Render(int x, int y) override;
    int CalcWidth() override;
    int GetHeight() override;

    int m_nMeasure = 2;
    std::u16string m_strText;
    int m_nFontIndex;
    uint32_t m_dwColour;
};

struct SPublicMessage
{
    static constexpr uint32_t kUntaggedColour = 0xFFFFFF00u;

    std::u16string text;
    int32_t nDuration = 1;  // 0, 1, 2: 12000, 5000, 3000 ms
    uint32_t dwStart = 0xFFFFFFFFu;
    int32_t bStarted = 0;
    int32_t nColour = 0;
    std::vector<std::unique_ptr<CMsgTextNodeBase>> nodes;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nGap = 2;
    int32_t nReserved1 = 0;
    int32_t nReserved2 = 0;
    int32_t nMaxWidth = 1024;
    int32_t nMaxHeight = 768;

    // Builds the nodes of `source` and lays them out.
    void ParseText(const std::u16string& source);
    // Measures the nodes: width is their widths and gaps (at most the maximum), height the tallest.
    void Layout();
    void RenderNodes(int x, int y);
    // Display time in ms of the duration index (0 outside 0-2).
    uint32_t DurationMs() const;
};

class CPublicMessageDlg : public TDlgSingleton<CPublicMessageDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr uint32_t kBarColour = 0x96466485u;
    static constexpr int kFirstLineY = 50;
    static constexpr int kShownMessages = 3;

    ~CPublicMessageDlg() override;
    CPublicMessageDlg() = default;
    CPublicMessageDlg(const CPublicMessageDlg&) = delete;
    CPublicMessageDlg& operator=(const CPublicMessageDlg&) = delete;

    // Builds the window once; false when the layout cannot be loaded.
    bool Create();
    int IsCreated() const { return m_bCreated; }
    void AddMessage(int kind, const char16_t* text, int duration, int colour);

    void ShowWindow(int show) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void Render(LONG x, LONG y) override;

    const std::list<SPublicMessage>& GetMessages() const { return m_Messages; }
    int GetLayoutWidth() const { return m_nLayoutWidth; }
    int GetLayoutHeight() const { return m_nLayoutHeight; }

    // The bar behind a line `width` wide on a screen `screenWidth` wide: its x and width.
    static void BarSpan(int screenWidth, int width, int& x, int& barWidth);

private:
    int m_bCreated = 0;
    std::list<SPublicMessage> m_Messages;
    int m_nLayoutWidth = 0;
    int m_nLayoutHeight = 0;
    int m_bHooked = 0;
};
