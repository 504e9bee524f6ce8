#include "mfc/Dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testing/graphics_libraries.h"
#include "win32dlg/Dialog.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/DialogTemplate.h"

namespace
{
[[maybe_unused]] const bool g_dcPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr UINT kCanvasDialog = 910;
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Canvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::AddDialogTemplate(DialogTemplateDef{kCanvasDialog,
                                                  "画布",
                                                  160,
                                                  80,
                                                  "MS Shell Dlg",
                                                  8,
                                                  {{1100, DialogControlKind::Static, "", 20, 20, 80, 30, 0}}});
        ASSERT_TRUE(dlg.Create(kCanvasDialog));
        plat::FillWindowSurface(dlg, kWhite);
    }
    void TearDown() override { GdiSetCjkFaceFile(faceFile.c_str()); }

    // The box holding every pixel that is not white: {left, top, right, bottom}; all 0 when none.
    RECT Ink(const CWnd& w) const
    {
        RECT client;
        w.GetClientRect(&client);
        RECT box{client.right, client.bottom, 0, 0};
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (plat::WindowPixel(w, x, y) != kWhite)
                {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right == 0 ? RECT{0, 0, 0, 0} : box;
    }

    CDialog dlg{kCanvasDialog};
    const std::string faceFile = GdiGetCjkFaceFile();
};

TEST_F(Canvas, BrushesFillInTheWindowsClientCoordinates)
{
    CWnd* label = dlg.GetDlgItem(1100);
    CPaintDC dc(label);
    CBrush red(0x0000FF);
    const RECT r{2, 3, 12, 8};
    EXPECT_TRUE(dc.FillRect(&r, &red));
    RECT origin;
    label->GetWindowRect(&origin);
    RECT dialogRect;
    dlg.GetWindowRect(&dialogRect);
    const int ox = origin.left - dialogRect.left, oy = origin.top - dialogRect.top;
    EXPECT_EQ(plat::WindowPixel(dlg, ox + 2, oy + 3), 0x0000FFu);
    EXPECT_EQ(GetRValue(plat::WindowPixel(*label, 11, 7)), 255);
    EXPECT_EQ(plat::WindowPixel(*label, 12, 7), kWhite);
    EXPECT_EQ(plat::WindowPixel(*label, 1, 3), kWhite);
    const RECT spill{-50, -50, 500, 500};  // clipped to the control
    dc.FillSolidRect(&spill, RGB(0, 255, 0));
    const RECT ink = Ink(dlg);
    RECT client;
    label->GetClientRect(&client);
    EXPECT_EQ(ink.left, ox);
    EXPECT_EQ(ink.right, ox + client.right);
    EXPECT_EQ(ink.bottom, oy + client.bottom);
    CBrush empty;
    EXPECT_FALSE(dc.FillRect(&r, &empty));
}

TEST_F(Canvas, ChineseTextStaysInsideItsRectangle)
{
    CPaintDC dc(&dlg);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    struct TextCase
    {
        RECT rect;
        UINT format;
    } cases[] = {
        {{10, 10, 110, 40}, DT_LEFT | DT_SINGLELINE | DT_VCENTER},
        {{10, 10, 110, 40}, DT_CENTER | DT_SINGLELINE},
        {{30, 50, 52, 58}, DT_LEFT},  // narrower and lower than the text: cut
    };
    for (const TextCase& c : cases)
    {
        plat::FillWindowSurface(dlg, kWhite);
        RECT rect = c.rect;
        dc.SetBkMode(TRANSPARENT);
        EXPECT_GT(dc.DrawText("系统分析", -1, &rect, c.format), 0);
        const RECT ink = Ink(dlg);
        EXPECT_LT(ink.left, ink.right) << "no glyph pixels";
        EXPECT_GE(ink.left, c.rect.left);
        EXPECT_GE(ink.top, c.rect.top);
        EXPECT_LE(ink.right, c.rect.right);
        EXPECT_LE(ink.bottom, c.rect.bottom);
        if (c.format & DT_CENTER)  // centred across: equal margins within a few pixels
        {
            EXPECT_NEAR(ink.left - c.rect.left, c.rect.right - ink.right, 3);
        }
        if (c.format & DT_VCENTER)
        {
            EXPECT_NEAR(ink.top - c.rect.top, c.rect.bottom - ink.bottom, 4);
        }
    }

    // Opaque mode fills the text's cell with the background colour first.
    plat::FillWindowSurface(dlg, kWhite);
    RECT rect{10, 10, 110, 40};
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 255));
    dc.DrawText("a", -1, &rect, DT_LEFT);
    EXPECT_EQ(plat::WindowPixel(dlg, 10, 10), RGB(0, 0, 255));
    RECT measured{0, 0, 0, 0};
    EXPECT_GT(dc.DrawText("系统", -1, &measured, DT_CALCRECT | DT_SINGLELINE), 0);
    EXPECT_GT(measured.right, 12);
}

TEST_F(Canvas, AMissingFontDrawsNothing)
{
    GdiSetCjkFaceFile("/nonexistent/font.ttc");
    CPaintDC dc(&dlg);
    RECT rect{0, 0, 200, 100};
    EXPECT_EQ(dc.DrawText("系统分析", -1, &rect, DT_LEFT), 0);
    EXPECT_EQ(Ink(dlg).right, 0);
    GdiSetCjkFaceFile(faceFile.c_str());
    EXPECT_GT(dc.DrawText("系统分析", -1, &rect, DT_LEFT), 0);
    EXPECT_GT(Ink(dlg).right, 0);
}

TEST_F(Canvas, ThePlainLookPaintsEveryControl)
{
    plat::PaintWindow(dlg);
    EXPECT_EQ(plat::WindowPixel(dlg, 1, 1), RGB(240, 240, 240));  // the dialog's face
    dlg.GetDlgItem(1100)->SetWindowText("文本");
    plat::PaintWindow(dlg);
    EXPECT_LT(Ink(*dlg.GetDlgItem(1100)).left, Ink(*dlg.GetDlgItem(1100)).right);
}
}  // namespace
