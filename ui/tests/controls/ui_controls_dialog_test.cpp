#include <gtest/gtest.h>

#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "win32/cfile.h"

namespace
{
using UIControlsDialog = uitest::UIControls;

// Writes the writer's layout file into `dir` and reads it into `layouts`.
void LoadLayouts(const kvtest::TempDir& dir, const kvtest::LayoutWriter& writer, CUIResourceFile& layouts)
{
    CFile file;
    ASSERT_TRUE(file.Open(writer.Write(dir.File("UIResource.dat")).c_str(), CFile::modeRead));
    ASSERT_EQ(layouts.ParseUIResourceFile(file), 1);
}

// A dialog of controls from a small layout file: two tiles of texture 19 (a 20 x 10 button, a 30 x 20 picture).
TEST_F(UIControlsDialog, DialogBuildsWorkingControlsFromTheLayout)
{
    kvtest::TempDir dir;
    kvtest::LayoutWriter writer;
    writer.AddTile(uitest::kTex256A, 0, 0, 20, 10);
    writer.AddTile(uitest::kTex256A, 0, 40, 30, 20);
    const uint32_t button = writer.AddClass(1, {1, 1, 1, 1});
    const uint32_t label = writer.AddClass(11);
    const uint32_t frame = writer.AddClass(16, {1, 1, 2, 2, 2, 2, 2, 2});
    const uint32_t pic = writer.AddClass(12, {2});
    const uint32_t bar = writer.AddClass(8, {1, 1, 1});
    kvtest::LayoutDialog d;
    d.name = "Controls";
    d.width = 200;
    d.height = 120;
    d.ctrls = {{button, 20, 10, 0, 0, 60, 50, "ok"},
               {label, 100, 20, 0, 0, 10, 30, "text"},
               {frame, 200, 120, 0, 0, 0, 0, "edge"},
               {pic, 0, 0, 0, 0, 100, 40, "icon"},
               {bar, 60, 10, 0, 0, 100, 90, "health"}};
    writer.AddDialog(d);
    CUIResourceFile layouts;
    ASSERT_NO_FATAL_FAILURE(LoadLayouts(dir, writer, layouts));

    CUIWndDialog dlg;
    ASSERT_EQ(dlg.InitUIWindow("controls"), 1);
    ASSERT_EQ(dlg.GetChildNumb(), 5);
    auto* ok = dynamic_cast<CUICtrlButton*>(dlg.GetChild(0));
    auto* text = dynamic_cast<CUICtrlLabel*>(dlg.GetChild(1));
    auto* edge = dynamic_cast<CUICtrlFrame*>(dlg.GetChild(2));
    auto* icon = dynamic_cast<CUICtrlPic*>(dlg.GetChild(3));
    auto* health = dynamic_cast<CUICtrlProgressBar*>(dlg.GetChild(4));
    ASSERT_TRUE(ok && text && edge && icon && health);
    EXPECT_EQ(ok->GetButtonDownOffsetX(), 1);  // one picture for normal and pressed
    EXPECT_NE(text->GetWindowHandle(), 0u);
    EXPECT_EQ(edge->GetLineSize(), 30u);
    EXPECT_EQ(icon->GetWindowWidth(), 30u);  // the picture's size
    EXPECT_EQ(icon->GetWindowHandle(), 0u);
    health->SetRange(0, 4);
    health->SetPos(1);
    EXPECT_EQ(health->GetLineLength(), 15u);

    dlg.QueryPic();
    ok->MouseDown(1, 1, 1);
    dlg.Render(0, 0);
    const auto px = Pixels();
    // The pressed plain button is drawn one pixel right and down. (The tiles of the fixture writer carry no
    // texture coordinates: every pixel of a picture shows its texture's first texel.)
    EXPECT_EQ(At(px, 60, 50), 0xFF000000u);
    EXPECT_EQ(At(px, 61, 51), Texel(0, 0));
    EXPECT_EQ(At(px, 80, 60), Texel(0, 0));
    EXPECT_EQ(At(px, 81, 61), 0xFF000000u);
    EXPECT_EQ(At(px, 129, 59), Texel(0, 0));  // the 30 x 20 picture at (100, 40)
    EXPECT_EQ(At(px, 130, 60), 0xFF000000u);
    dlg.ReleasePic();
}
}  // namespace

// A face read from the layout file's tiles shows every column and row of its picture once and in order, wherever the
// dialog stands: 96 x 24 of the 128 x 128 texture 72, and the whole 8 x 8 texture 73, as the kit's faces fill theirs
// (a texel's green channel is its column, blue its row).
TEST_F(UIControlsDialog, FacesFromTheLayoutShowEveryColumnOfTheirPicture)
{
    struct SFace
    {
        uint32_t texture, w, h, texSide;
    };
    for (const SFace face : {SFace{uitest::kTex128, 96, 24, 128}, SFace{uitest::kTex8, 8, 8, 8}})
    {
        kvtest::TempDir dir;
        kvtest::LayoutWriter writer;
        writer.AddTile(face.texture, 0, 0, face.w, face.h, face.texSide, face.texSide);
        const uint32_t button = writer.AddClass(1, {1, 1, 1, 1});
        kvtest::LayoutDialog d;
        d.name = "Faces";
        d.width = 200;
        d.height = 60;
        d.ctrls = {{button, face.w, face.h, 0, 0, 0, 0, "face"}};
        writer.AddDialog(d);
        CUIResourceFile layouts;
        ASSERT_NO_FATAL_FAILURE(LoadLayouts(dir, writer, layouts));
        CUIWndDialog dlg;
        ASSERT_EQ(dlg.InitUIWindow("faces"), 1);
        dlg.QueryPic();
        for (const POINT at : {POINT{0, 0}, POINT{58, 83}, POINT{317, 101}, POINT{543, 7}})
        {
            Clear();
            dlg.Render(at.x, at.y);
            const auto px = Pixels();
            // Pixels (column, row) of the face that show another texel, and the texel they show.
            std::string wrong;
            int wrongCount = 0;
            for (int row = 0; row < int(face.h); ++row)
                for (int col = 0; col < int(face.w); ++col)
                {
                    const uint32_t c = At(px, at.x + col, at.y + row);
                    if (c == uitest::UITexel(face.texture, uint32_t(col), uint32_t(row)) || ++wrongCount > 6) continue;
                    wrong += " (" + std::to_string(col) + "," + std::to_string(row) + ")=(" +
                             std::to_string(c >> 8 & 0xFF) + "," + std::to_string(c & 0xFF) + ")";
                }
            EXPECT_EQ(wrongCount, 0) << face.w << " x " << face.h << " at " << at.x << "," << at.y << ":" << wrong;
        }
        dlg.ReleasePic();
    }
}
