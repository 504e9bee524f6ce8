#include <gtest/gtest.h>

#include "client/hud/UIStimulate.h"

namespace
{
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
