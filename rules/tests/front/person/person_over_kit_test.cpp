// Persons of a server started over the data kit: made from the kit's NPC rows, rising with
// the kit's profession gains, holding items of the kit's item tables.
#include <gtest/gtest.h>

#include <string>

#include "base/log/ProcessFlags.h"
#include "base/tables/ExcelTableMng.h"
#include "datakit/DataKit.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPaths.h"
#include "rules/front/KVStartup.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/items/KVItem.h"
#include "testing/base/error_log_capture.h"

namespace
{
class PersonOverKitTest : public testing::Test
{
protected:
    PersonOverKitTest()
    {
        CExcelTableMng::m_bReadBinFile = 1;
        InitExitMainProcess();
        const std::string folder = datakit::FixtureFolder();
        KV_SetResPath((folder + "\\data\\").c_str());
        KV_SetRootPath((folder + "\\").c_str());
        KV_Init(0, 0);
    }
    ~PersonOverKitTest() override
    {
        KV_Fini();
        InitExitMainProcess();
        CExcelTableMng::m_bReadBinFile = m_savedBinary;
    }

    int m_savedBinary = CExcelTableMng::m_bReadBinFile;
    kvtest::ErrorLogCapture m_log;
};

TEST_F(PersonOverKitTest, AResentfulSpiritTakesTheNamedSetOfItsRow)
{
    ASSERT_EQ(IsExitMainProcess(), 0);
    CKVPerson spirit;
    const StructCreatePara para{1, 1001};
    spirit.Create(&para);
    EXPECT_STREQ(spirit.GetAlias(), "boss_yuanling");
    EXPECT_EQ(spirit.GetInt(PA_RESENTFUL_SPIRIT), 1);
    EXPECT_EQ(spirit.GetInt(PA_TEMPLATE_ID), 1001);  // the set of "村长"
}

TEST_F(PersonOverKitTest, PlayersRiseByTheirProfessionsGains)
{
    CKVPlayer player;
    player.Create();
    player.SetInt(PA_PROFESSION, 0);
    player.SetInt(PA_LEVEL, 1);
    player.LevelUp(3, 1);
    EXPECT_EQ(player.GetInt(PA_LEVEL), 3);
    for (int attr : {PA_STRENGTH, PA_WISDOM, PA_AGILITY, PA_CONSTITUTION, PA_FREE_POINTS})
        EXPECT_EQ(player.GetInt(attr), 10) << attr;  // 5 a level in the kit's role rows
}

TEST_F(PersonOverKitTest, ItemOnPutsANewItemAtItsCell)
{
    CKVPerson* keeper = new CKVPerson;
    ASSERT_GE(gpKVObjList->Add(keeper, -1), 0);
    EXPECT_EQ(keeper->ItemOn(1, 410001, 2, 3), 1);
    EXPECT_EQ(keeper->ItemOn(60, 410001, 0, 0), 0);
    EXPECT_EQ(keeper->ItemOn(1, 999, 0, 0), 0);  // no such item
    CAutoPanel bag = keeper->GetItemPanel(1);
    ASSERT_EQ(bag->ChildCount(), 1);
    auto* item = static_cast<CKVItem*>(gpKVObjList->GetByID(bag->GetChild(bag->GetHeadPosChild())));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetInt(3), 410001);
    EXPECT_EQ(item->GetInt(108), 1);
    EXPECT_EQ(item->GetInt(39), 2);
    EXPECT_EQ(item->GetInt(40), 3);
    EXPECT_EQ(item->GetParent(), keeper->ID());
    bag.SubRef();
    FreeObject(item);
    FreeObject(keeper);
}
}  // namespace
