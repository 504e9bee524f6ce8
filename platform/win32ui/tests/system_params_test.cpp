#include "win32ui/system_params.h"

#include <gtest/gtest.h>

#include "win32/last_error.h"

namespace
{
TEST(SystemParams, ScreenSaverSwitchReadsBack)
{
    BOOL active = 7;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
    EXPECT_EQ(active, TRUE);
    for (BOOL wanted : {FALSE, TRUE, FALSE})
    {
        ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, static_cast<UINT>(wanted), nullptr, 0));
        ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
        EXPECT_EQ(active, wanted);
    }
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(0x0072, 0, &active, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
}  // namespace
