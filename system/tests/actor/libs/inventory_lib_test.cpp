#include "system/actor/libs/InventoryLib.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace
{
TEST(InventoryLib, ProfileKeysAndTheSingleton)
{
    kvtest::TempDir dir;
    SInventory inventory;
    inventory.LoadFromProfile(dir.WriteFile("i.ini", "[Inventory]\r\nNameTextID=3\r\nType=5\r\n").c_str());
    EXPECT_EQ(inventory.m_dwNameTextID, 3u);
    EXPECT_EQ(inventory.m_dwIntroTextID, 0xFFFFFFFFu);
    EXPECT_EQ(inventory.m_nType, 5);
    ASSERT_EQ(inventory.SaveToProfile(dir.File("o.ini").c_str()), S_OK);
    EXPECT_NE(dir.ReadFile("o.ini").find("IntroTextID=-1"), std::string::npos);
    SInventory back;
    back.LoadFromProfile(dir.File("o.ini").c_str());
    EXPECT_EQ(back.m_nType, 5);
    EXPECT_EQ(back.m_dwIntroTextID, 0xFFFFFFFFu);

    CInventoryLib first;
    {
        CInventoryLib second;
        EXPECT_EQ(CInventoryLib::GetInventoryLib(), &first);
    }
    EXPECT_EQ(CInventoryLib::GetInventoryLib(), &first);
}
}  // namespace
