// Wear of worn items: the weekday rules, repairs, protection, items and gems worn out, the
// wear of a combat event and the 80-byte wear message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVCore.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
// Noon (UTC) of a Sunday, a Monday and a Saturday.
constexpr time_t kWearSunday = 1797163200;
constexpr time_t kWearMonday = 1797249600;
constexpr time_t kWearSaturday = 1797681600;
constexpr int kWearArmour = 290001;
constexpr int kWearGem = 600001;

class OperatorMngEquipWearTest : public testing::Test
{
protected:
    OperatorMngEquipWearTest()
    {
        CORE_Init();
        if (const char* zone = std::getenv("TZ")) m_savedZone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        m_clock.SetTime(kWearMonday);
        InitLoseItemLogSystem("k");
        g_bVovedLoseItemLog = 1;
    }
    ~OperatorMngEquipWearTest() override
    {
        ReleaseLoseItemLogSystem();
        g_bVovedLoseItemLog = 0;
        if (m_savedZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_savedZone.c_str(), 1);
        tzset();
    }
    // An item worn at the equipment position with its effect applied.
    CKVItem* Worn(int position, int wear, int excelID = kWearArmour, int panel = 3)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, position, 0);
        item->SetInt(25, wear);
        item->SetInt(26, 1000);
        item->SetInt(99, 1);
        return item;
    }
    CKVItem* Gem(CKVItem* host, int socket, int wear)
    {
        CKVItem* gem = m_world.Item(kWearGem, host);
        gem->SetInt(39, socket);
        gem->SetInt(25, wear);
        gem->SetInt(26, 1000);
        host->SetInt(96, 1);
        host->SetInt(23, 3);  // sockets
        return gem;
    }
    std::vector<std::string> LostLines()
    {
        ReleaseLoseItemLogSystem();
        std::vector<std::string> out;
        for (const std::string& line : m_log.LinesOf("LoseItemLog")) out.push_back(kvtest::SplitColumns(line)[0]);
        InitLoseItemLogSystem("k");
        return out;
    }

    std::string m_savedZone;
    plat::TestClock m_clock;
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_itemMng;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(OperatorMngEquipWearTest, NothingWearsOnSundayAndAMarkedWeekdaySparesTheItemNotItsGems)
{
    struct Case
    {
        const char* name;
        time_t when;
        int days;  // "ReduceEquipWear"
        int itemWear, gemWear;
    };
    const Case cases[] = {
        {"sunday", kWearSunday, 65, 500, 300},     {"sunday, bit clear", kWearSunday, 0, 500, 300},
        {"monday", kWearMonday, 65, 400, 200},     {"monday marked", kWearMonday, 2, 500, 200},
        {"saturday", kWearSaturday, 65, 500, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_clock.SetTime(c.when);
        gFormulaParaSet.REDUCEEQUIPWEAR.ReduceEquipWear = c.days;
        CKVItem* armour = Worn(2, 500);
        CKVItem* gem = Gem(armour, 0, 300);
        EXPECT_EQ(m_mng->ReduceEquipWear(m_player, armour, 100, 3, 1), 1);
        EXPECT_EQ(armour->GetInt(25), c.itemWear);
        EXPECT_EQ(gem->GetInt(25), c.gemWear);
        m_player->RemoveItem(armour, 3);
    }
}

TEST_F(OperatorMngEquipWearTest, NegativeAmountsRepairUpToTheMaximumEvenOnSunday)
{
    m_clock.SetTime(kWearSunday);
    CKVItem* armour = Worn(2, 0);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, armour, -300, 3, 1), 1);
    EXPECT_EQ(armour->GetInt(25), 300);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, armour, -5000, 3, 1), 1);
    EXPECT_EQ(armour->GetInt(25), 1000);
    EXPECT_EQ(m_host.PacksOf(13326).size(), 2u);  // both changed the client's unit
    EXPECT_TRUE(LostLines().empty());
}

TEST_F(OperatorMngEquipWearTest, ProtectionAndEffectRulesSpareItems)
{
    CKVItem* guarded = Worn(0, 500);
    guarded->SetInt(107, 1);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, guarded, 100, 3, 1), 1);
    EXPECT_EQ(guarded->GetInt(25), 500);  // exactly 1 with protect
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, guarded, 100, 3, 0), 1);
    EXPECT_EQ(guarded->GetInt(25), 400);

    CKVItem* off = Worn(3, 500);
    off->SetInt(99, 0);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, off, 100, 3, 1), 0);  // effect off: does not wear
    off->SetInt(107, 2);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, off, 100, 3, 1), 1);
    EXPECT_EQ(off->GetInt(25), 400);

    m_player->SetForbReduceWear(1);
    CKVItem* exempt = Worn(8, 500, 444074);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, off, 100, 3, 1), 1);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, exempt, 100, 3, 1), 1);
    EXPECT_EQ(off->GetInt(25), 400);
    EXPECT_EQ(exempt->GetInt(25), 400);

    EXPECT_EQ(m_mng->ReduceEquipWear(nullptr, off, 1, 3, 1), -1);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, nullptr, 1, 3, 1), -1);
}

TEST_F(OperatorMngEquipWearTest, AnItemWornOutIsDestroyedOrKeptWithoutEffect)
{
    CKVItem* vanishing = Worn(2, 50);
    const int vanishingID = vanishing->ID();
    char guid[37];
    ItemGuidText(vanishing->GetItemGUID(), guid);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, vanishing, 80, 3, 1), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(vanishingID), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 3, 2, 0), nullptr);
    EXPECT_EQ(LostLines(), (std::vector<std::string>{"LoseItem： 读取角色<1001>文件疑似丢失道具  面板号 = 0, 道具ID:<" +
                                                     std::to_string(kWearArmour) + ">, 道具GUID:<" + guid + ">"}));

    CKVItem* kept = Worn(3, 50);
    kept->SetInt(33, 1);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, kept, 80, 3, 1), 1);
    EXPECT_EQ(kept->GetInt(25), 0);
    EXPECT_EQ(kept->GetInt(99), 0);  // its effect is taken off
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 3, 3, 0), kept);
    EXPECT_EQ(LostLines().size(), 1u);  // no further line
}

TEST_F(OperatorMngEquipWearTest, AGemWornOutLeavesItsSocketUnlessItStays)
{
    CKVItem* armour = Worn(2, 900);
    const int droppedID = Gem(armour, 0, 50)->ID();
    CKVItem* staying = Gem(armour, 1, 50);
    staying->SetInt(33, 1);
    EXPECT_EQ(m_mng->ReduceEquipWear(m_player, armour, 60, 3, 1), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(droppedID), nullptr);
    EXPECT_EQ(armour->ChildCount(), 1);
    EXPECT_EQ(staying->GetInt(25), 0);
    EXPECT_EQ(staying->GetParent(), armour->ID());
}

TEST_F(OperatorMngEquipWearTest, CombatEventsWearArmourOrTheOffHand)
{
    CKVItem* pieces[] = {Worn(0, 500), Worn(2, 500), Worn(3, 500), Worn(8, 500), Worn(4, 500)};
    EXPECT_EQ(m_mng->CalculateEquipWear(m_player, 1, nullptr), 1);
    for (CKVItem* piece : pieces) EXPECT_EQ(piece->GetInt(25), 500);
    EXPECT_EQ(m_mng->CalculateEquipWear(m_player, 2, nullptr), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pieces[i]->GetInt(25), 499) << i;
    EXPECT_EQ(pieces[4]->GetInt(25), 500);
    EXPECT_EQ(m_mng->CalculateEquipWear(m_player, 3, m_player), 1);  // the person itself causes nothing
    EXPECT_EQ(pieces[4]->GetInt(25), 499);
    EXPECT_EQ(m_mng->CalculateEquipWear(m_world.Person(), 2, nullptr), -1);

    // Riding: the mount loses "HorseWearReduceOnHit", horse pieces 0, 1, 3, 4 and 5 one each.
    gFormulaParaSet.HorseWearReduceOnHit = 7;
    m_player->SetInt(200, 1);
    CKVItem* mount = Worn(9, 500);
    CKVItem* horse[] = {Worn(0, 500, kWearArmour, 13), Worn(2, 500, kWearArmour, 13), Worn(5, 500, kWearArmour, 13)};
    EXPECT_EQ(m_mng->CalculateEquipWear(m_player, 2, nullptr), 1);
    EXPECT_EQ(mount->GetInt(25), 493);
    EXPECT_EQ(horse[0]->GetInt(25), 499);
    EXPECT_EQ(horse[1]->GetInt(25), 500);
    EXPECT_EQ(horse[2]->GetInt(25), 499);
}

TEST_F(OperatorMngEquipWearTest, WearMessageCarriesTheItemAndThreeSockets)
{
    CKVItem* armour = Worn(2, 777);
    armour->SetInt(40, 0);
    armour->SetFloat(72, 2.5f);
    CKVItem* gem = Gem(armour, 1, 33);
    gem->SetFloat(72, 0.5f);
    Gem(armour, 5, 44);  // outside the three sockets: left out
    EXPECT_EQ(m_mng->SendItemWearMsg(m_player, armour, 3), 1);
    const auto packs = m_host.PacksOf(13326);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].netID, 14);
    EXPECT_EQ(packs[0].p1, 3);
    EXPECT_EQ(packs[0].p2, 2);
    EXPECT_EQ(packs[0].p3, 0);
    kvtest::Bytes want;
    want.u32(static_cast<uint32_t>(m_player->GetActorCRID())).u32(kWearArmour).u32(777).u32(3).f32(2.5f);
    want.u32(0).u32(0).u32(0xFFFFFFFFu).i32(0).f32(0.0f);
    want.u32(1).u32(1).u32(kWearGem).i32(33).f32(0.5f);
    want.u32(2).u32(0).u32(0xFFFFFFFFu).i32(0).f32(0.0f);
    EXPECT_EQ(kvtest::Hex(packs[0].body), kvtest::Hex(want));

    EXPECT_EQ(m_mng->SendItemWearMsg(m_world.Person(), armour, 3), 0);
    EXPECT_EQ(m_mng->SendItemWearMsg(m_player, nullptr, 3), 0);
}
}  // namespace
