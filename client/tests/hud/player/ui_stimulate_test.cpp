#include <gtest/gtest.h>

#include "client/hud/player/UIStimulate.h"

#include <memory>
#include <string>

#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
// "StimulateDlg" with picture children 0..50: the source pictures 1..21 are 10 + id wide and 20
// high, the five digit places 40 x 40 at x = 100 + 2 id, y 30.
std::unique_ptr<CUIResourceFile> LoadStimulateLayout(const std::string& path)
{
    kvtest::LayoutWriter w;
    const uint32_t pic = w.AddClass(12, {0});
    kvtest::LayoutDialog d;
    d.name = "StimulateDlg";
    d.width = 300;
    d.height = 100;
    for (int id = 0; id <= 50; ++id)
    {
        const bool place = id == 23 || id == 24 || id >= 48;
        d.ctrls.push_back({pic, place ? 40u : static_cast<uint32_t>(10 + id), place ? 40u : 20u, 0, 0,
                           place ? 100 + 2 * id : 5 * id, place ? 30 : 10, "c" + std::to_string(id)});
    }
    w.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(w.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

// Each digit place takes the chosen source picture's size, centred on the place's centre; the
// source pictures stay hidden.
TEST(StimulatePictures, DigitsAreCentredOnTheirPlaces)
{
    kvtest::TempDir dir;
    const auto layouts = LoadStimulateLayout(dir.File("UIResource.dat"));
    CUIStimulate dlg;
    ASSERT_EQ(1, dlg.Create());
    dlg.DrawNumber(47, 2);
    const CUIWndBase* units = dlg.GetChild(CUIStimulate::PlaceChild(0));  // digit 7: child 8
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(18u, units->GetWindowWidth());
    EXPECT_EQ(100 + 48 + 20 - 9, units->GetX());
    EXPECT_EQ(30 + 20 - 10, units->GetY());
    const CUIWndBase* tens = dlg.GetChild(CUIStimulate::PlaceChild(1));  // digit 4: child 5
    EXPECT_EQ(15u, tens->GetWindowWidth());
    EXPECT_EQ(100 + 46 + 20 - 7, tens->GetX());
    dlg.DrawNumber(48, 0);  // the changed units highlighted: child 20
    EXPECT_EQ(30u, units->GetWindowWidth());
    EXPECT_EQ(0, dlg.GetChild(8)->IsRender());
    EXPECT_EQ(23, CUIStimulate::PlaceChild(1));
    EXPECT_EQ(10, CUIStimulate::SourceChild(CUIStimulate::kFlashPicture));
    EXPECT_EQ(-1, CUIStimulate::SourceChild(CUIStimulate::kNoPicture));
}

// Changed digits are highlighted, then flashed, then drawn normally.
TEST(Stimulate, ChangedDigitsHighlightThenFlash)
{
    CUIStimulate dlg;
    dlg.Open();
    dlg.SetFirstNumber(19);  // no game clock: the highlight ends at 0.12 s
    dlg.Step(0.08f);         // 0.04 s left: the changed digits flash
    EXPECT_EQ(CUIStimulate::kFlashPicture, dlg.GetPlacePicture(0));
    EXPECT_EQ(CUIStimulate::kFlashPicture, dlg.GetPlacePicture(1));
    dlg.Step(0.2f);
    EXPECT_EQ(9, dlg.GetPlacePicture(0));
    EXPECT_EQ(1, dlg.GetPlacePicture(1));
    EXPECT_EQ(CUIStimulate::kNoPicture, dlg.GetPlacePicture(2));

    dlg.DrawNumber(20, 0);  // 19 to 20: both digits highlighted
    EXPECT_EQ(10, dlg.GetPlacePicture(0));
    EXPECT_EQ(12, dlg.GetPlacePicture(1));
    dlg.SetFirstNumber(20);
    dlg.Step(0.1f);         // the flash takes 20 as the shown count
    dlg.DrawNumber(21, 0);  // 20 to 21: the units only
    EXPECT_EQ(11, dlg.GetPlacePicture(0));
    EXPECT_EQ(2, dlg.GetPlacePicture(1));
    dlg.DrawNumber(123456, 2);  // five places: units to ten-thousands
    EXPECT_EQ(6, dlg.GetPlacePicture(0));
    EXPECT_EQ(2, dlg.GetPlacePicture(4));
}

// 30 seconds fill the 20 segments; the colour changes below 11 and below 6 segments.
TEST(Stimulate, BarCountsDownInThreeColours)
{
    CUIStimulate dlg;
    const struct
    {
        int seconds, segments, colour;
    } cases[] = {
        {30, 20, CUIStimulate::kBarMany},
        {16, 10, CUIStimulate::kBarMiddle},
        {8, 5, CUIStimulate::kBarFew},
        {-1, 0, CUIStimulate::kBarFew},
    };
    for (const auto& c : cases)
    {
        dlg.DrawBar(c.seconds * 20 / 30);
        int shown = 0;
        for (int k = 0; k < CUIStimulate::kSegments; ++k) shown += dlg.IsSegmentShown(k);
        EXPECT_EQ(c.segments, shown) << c.seconds;
        EXPECT_EQ(c.colour, dlg.GetBarColour()) << c.seconds;
    }
    dlg.Open();
    dlg.SetSecondNumber(31);
    dlg.Step(1.0f);
    EXPECT_EQ(30, dlg.GetSecondNumber());
    EXPECT_EQ(20, dlg.GetBarLength());
    dlg.Step(1.5f);  // less than a second later
    EXPECT_EQ(30, dlg.GetSecondNumber());
    dlg.Close();
    EXPECT_EQ(0, dlg.IsOpened());
}
}  // namespace
