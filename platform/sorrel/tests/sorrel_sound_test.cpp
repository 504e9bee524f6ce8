#include "sorrel/SorrelSound.h"

#include <gtest/gtest.h>

namespace
{
TEST(SorrelSound, StreamVolumeIsHeldWithinRangeAndStopsAreCounted)
{
    const struct
    {
        int given;
        int kept;
    } cases[] = {{58, 58}, {0, 0}, {100, 100}, {101, 100}, {-3, 0}, {1 << 30, 100}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Sorrel_STREAMSND_SetVolume(c.given), S_OK);
        EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), c.kept) << c.given;
    }
    const DWORD stops = Sorrel_AF_GetStopCount();
    EXPECT_EQ(Sorrel_AF_Stop(), S_OK);
    EXPECT_EQ(Sorrel_AF_Stop(), S_OK);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 2);
}
}  // namespace
