#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/items/bag/NUIItem.h"
#include "client/tests/support/notices_fixture.h"

namespace
{
using noticetest::TextOf;

class ItemNoticeRoutes : public noticetest::NoticeFixture
{
};
}  // namespace

// Notice 13257 shows no strengthening result nobody asked for; 13516 reaches the bag, which shows its text
// for a first parameter other than 1.
TEST_F(ItemNoticeRoutes, StrengthenAndInlayResults)
{
    LoadTexts({26580, 26582, 26585});
    CNUIItem bag;
    Send(13257, 1, 3, 0, {});
    Send(13257, 1, 1, 0, {});
    EXPECT_TRUE(BallTexts().empty());
    Send(13516, 0, 2, 0, {});
    Send(13516, 1, 2, 0, {});
    Send(13516, 0, 4, 0, {});
    Send(13516, 2, 1, 0, {});
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(26585), TextOf(26580)}));
}
