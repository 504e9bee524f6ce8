#include "system/input/PlayerSelect.h"

#include <gtest/gtest.h>

TEST(PlayerSelect, SelectedCridNeedsTheSelectionObject)
{
    EXPECT_EQ(IsSelectedCRID(0xFFFFFFFFu), 0);
    {
        CPlayerSelect select;
        CPlayerSelect second;
        EXPECT_EQ(CPlayerSelect::GetPlayerSelect(), &select);
        EXPECT_EQ(IsSelectedCRID(7), 0);
        select.SetCurrentPlayerCRID(7);
        EXPECT_EQ(IsSelectedCRID(7), 1);
        EXPECT_EQ(IsSelectedCRID(8), 0);
    }
    EXPECT_EQ(CPlayerSelect::GetPlayerSelect(), nullptr);
    EXPECT_EQ(IsSelectedCRID(7), 0);
}
