// Riding: mounting with the ride table's movement values, the foot values of the role table,
// dismounting, the refusals, the stamina rate while riding, the only-run time and the
// companion persons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/HostMessages.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kMount = 450100;
constexpr int kProfession = 7;

std::string RideRows()
{
    return kvtest::TableRow(27, {{0, "450100"}, {21, "7"}, {22, "9"}, {23, "11"}, {24, "0.5"}});
}

std::string RoleRows()
{
    return kvtest::TableRow(g_PlayerTable.GetMaxCol(),
                            {{24, "4"}, {26, "6"}, {66, std::to_string(kProfession)}, {67, "3"}});
}

class PlayerRideTest : public testing::Test
{
protected:
    PlayerRideTest()
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_host.answers[KV_MSG_PERSON_CAN_RIDE] = [this](const std::vector<int>& w)
        { *kvtest::RecordingHost::Address<int>(w, 1) = m_canRide; };
        m_player = m_world.Player(3, 900);
        m_player->SetInt(0, kProfession);
    }
    ~PlayerRideTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    CKVItem* Mount(int wear, int excelID = kMount)
    {
        CKVItem* mount = m_world.ItemAt(m_player, excelID, 3, 9, 0);
        mount->SetInt(25, wear);
        return mount;
    }
    std::vector<int> PropChanges() const
    {
        std::vector<int> props;
        for (const auto& w : m_host.SentWords(KV_MSG_PROP_CHANGE))
        {
            EXPECT_EQ(w[1], m_player->GetActorCRID());
            props.push_back(w[0]);
        }
        return props;
    }
    std::vector<int> Moves() const
    {
        return {m_player->GetInt(46), m_player->GetInt(11), m_player->GetInt(47), m_player->GetInt(45)};
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> m_ride{g_RideItemExtraAttribTable, RideRows()};
    kvtest::ScopedTableLoad<CPlayerTable> m_roles{g_PlayerTable, RoleRows()};
    // The mount has no wear requirements.
    kvtest::ScopedTableLoad<CItemAttribTable> m_mountRow{g_EquipTable, kvtest::FreeItemRows({kMount})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
    int m_canRide = 1;
};

TEST_F(PlayerRideTest, MountingTakesTheRideValuesFootValuesAndDismountFollow)
{
    CKVItem* mount = Mount(10);
    CKVItem* saddle = m_world.ItemAt(m_player, 450200, 13, 6, 0);
    CKVItem* food = m_world.ItemAt(m_player, 450300, 13, 8, 0);
    EXPECT_EQ(m_player->IsPlayerHaveHorse(), 1);
    const int crid = m_player->GetActorCRID();

    m_player->DealRideState(RIDE_STATE_RIDE, 1);
    EXPECT_EQ(m_player->GetRideState(), 1);
    EXPECT_EQ(m_player->IsPlayerOnHorse(), 1);
    EXPECT_THAT(Moves(), ElementsAre(7, 9, 11, 1));
    EXPECT_EQ(mount->GetInt(107), 1);
    EXPECT_EQ(saddle->GetInt(107), 1);
    EXPECT_EQ(food->GetInt(107), 0);  // position 8 is the food, not horse equipment
    // The mount's effect goes on first (the notices of the attribute recalculation), then the
    // ride values are told.
    const std::vector<int> props = PropChanges();
    ASSERT_GE(props.size(), 4u);
    EXPECT_THAT(std::vector<int>(props.end() - 4, props.end()), ElementsAre(25, 23, 27, 28));
    EXPECT_THAT(m_host.SentWords(1056), ElementsAre(ElementsAre(crid, 1, kMount)));
    EXPECT_FLOAT_EQ(m_player->GetStaminaExpend(4.0f), 2.0f);
    EXPECT_FLOAT_EQ(m_player->GetStaminaExpend(-4.0f), 0.0f);

    // The state already held changes nothing.
    const size_t sent = m_host.messages.size();
    m_player->DealRideState(RIDE_STATE_RIDE, 1);
    EXPECT_EQ(m_host.messages.size(), sent);

    // Foot values: the role row's columns 67, 24, 26; the state stays, no 1056.
    m_player->DealRideState(RIDE_STATE_FOOT_VALUES, 1);
    EXPECT_EQ(m_player->GetRideState(), 1);
    EXPECT_THAT(Moves(), ElementsAre(3, 4, 6, 0));
    EXPECT_EQ(mount->GetInt(107), 0);
    EXPECT_EQ(saddle->GetInt(107), 0);
    EXPECT_EQ(m_host.SentWords(1056).size(), 1u);

    // Dismounting leaves the movement values as they are.
    m_player->SetInt(46, 99);
    m_player->DealRideState(RIDE_STATE_FOOT, 1);
    EXPECT_EQ(m_player->GetRideState(), 0);
    EXPECT_EQ(m_player->GetInt(46), 99);
    EXPECT_THAT(m_host.SentWords(1056).back(), ElementsAre(crid, 0, -1));
    EXPECT_FLOAT_EQ(m_player->GetStaminaExpend(4.0f), CKVPerson().GetStaminaExpend(4.0f));
}

TEST_F(PlayerRideTest, RefusedMountsLeaveThePlayerOnFootSilently)
{
    struct Case
    {
        const char* name;
        int wear;  // -1: no mount
        int canRide;
    };
    int net = 10;
    for (const Case& c : {Case{"worn out", 0, 1}, Case{"no mount", -1, 1}, Case{"host refuses", 10, 0}})
    {
        m_player = m_world.Player(net, 900 + net);
        ++net;
        if (c.wear >= 0) Mount(c.wear);
        m_canRide = c.canRide;
        m_host.messages.clear();
        m_player->DealRideState(RIDE_STATE_RIDE, 1);
        EXPECT_EQ(m_player->GetRideState(), 0) << c.name;
        EXPECT_THAT(m_host.SentWords(1056), IsEmpty()) << c.name;
        EXPECT_THAT(PropChanges(), IsEmpty()) << c.name;
    }
}

TEST_F(PlayerRideTest, OnlyRunTruncatesAndAnnouncesOnlyAChange)
{
    struct Case
    {
        int seconds, mode;
        float t;
        int wantSeconds, wantMode, announced;
    };
    const Case cases[] = {
        {0, 0, 2.9f, 2, 1, 1},  // starts running
        {5, 1, 7.5f, 7, 1, 0},  // was running already
        {5, 1, 0.5f, 0, 0, 1},  // stops
        {0, 0, 0.5f, 0, 0, 0},  // nothing to stop
        {0, 2, 3.0f, 3, 2, 1},  // mode 2 is kept
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        m_player->SetInt(201, c.seconds);
        m_player->SetInt(110, c.mode);
        m_player->SetPlayerOnlyRun(c.t);
        EXPECT_EQ(m_player->GetInt(201), c.wantSeconds) << c.t;
        EXPECT_EQ(m_player->GetInt(110), c.wantMode) << c.t;
        EXPECT_EQ(m_host.SentWords(KV_MSG_PROP_CHANGE).size(), static_cast<size_t>(c.announced)) << c.t;
        if (c.announced)
        {
            EXPECT_EQ(m_host.SentWords(KV_MSG_PROP_CHANGE)[0][0], 133);
        }
    }
    m_player->SetInt(201, 5);
    m_player->PlayerOnlyRunTimeDown(3);
    EXPECT_EQ(m_player->GetInt(201), 2);
    EXPECT_EQ(m_player->IsPlayerOnlyRun(), 1);
    m_player->PlayerOnlyRunTimeDown(-1);
    EXPECT_EQ(m_player->GetInt(201), 0);
    EXPECT_EQ(m_player->IsPlayerOnlyRun(), 0);
}

TEST_F(PlayerRideTest, CompanionsMustHaveTheirPersonType)
{
    CKVPerson* horse = m_world.Person();
    horse->SetPersonType(6);
    CKVPerson* hero = m_world.Person();
    hero->SetPersonType(5);
    m_player->SetInt(199, horse->ID());
    m_player->SetInt(198, hero->ID());
    m_player->SetInt(202, hero->ID());
    EXPECT_EQ(m_player->GetHorse(), horse);
    EXPECT_EQ(m_player->GetHero(), hero);
    EXPECT_EQ(m_player->GetSummon(), nullptr);  // a hero is no summon
    m_player->SetInt(199, -1);
    EXPECT_EQ(m_player->GetHorse(), nullptr);
}
}  // namespace
