#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/front/KVObjList.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"

namespace
{
class PersonStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpKVObjList = &m_list;
        for (CKVObject* o : {static_cast<CKVObject*>(&m_room), static_cast<CKVObject*>(&m_a),
                             static_cast<CKVObject*>(&m_b), static_cast<CKVObject*>(&m_item)})
            m_list.Add(o, -1);
    }
    void TearDown() override { gpKVObjList = nullptr; }

    CKVObjList m_list{64};
    CKVRoom m_room;
    CKVPlayer m_a;
    CKVPlayer m_b;
    CKVItem m_item;
};

TEST_F(PersonStackTest, GuardsNest)
{
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(ThisPlayer(), nullptr);
    {
        CPersonStack outer(&m_a);
        EXPECT_EQ(ThisPlayer(), &m_a);
        {
            CPersonStack inner(static_cast<DWORD>(m_b.ID()));
            EXPECT_EQ(ThisPlayer(), &m_b);
        }
        EXPECT_EQ(ThisPlayer(), &m_a);
    }
    EXPECT_EQ(ThisPlayer(), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PersonStackTest, NullPlayersAndSecondPushesAreLogged)
{
    for (DWORD crid : {static_cast<DWORD>(m_item.ID()), static_cast<DWORD>(m_room.ID()), 0xFFFFFFFFu, 40u})
    {
        kvtest::ErrorLogCapture capture;
        {
            CPersonStack guard(crid);
            EXPECT_EQ(ThisPlayer(), nullptr);
        }
        EXPECT_THAT(kvtest::ReportEntries(capture),
                    testing::ElementsAre(testing::StartsWith("Error： PushPlayer，pPlayer为空！|0x0|4|KVPlayer|")));
    }

    kvtest::ErrorLogCapture capture;
    {
        CPersonStack guard(&m_a);
        guard.PushPlayer(&m_b);
        EXPECT_EQ(ThisPlayer(), &m_a);
        EXPECT_THAT(capture.Texts(), testing::ElementsAre("Error： PushPlayer 成功后再次调用"));
        guard.PopPlayer();
        EXPECT_EQ(ThisPlayer(), nullptr);
        guard.PushPlayer(&m_b);  // a popped guard may push again
        EXPECT_EQ(ThisPlayer(), &m_b);
    }
    EXPECT_EQ(ThisPlayer(), nullptr);
}

TEST_F(PersonStackTest, GetPlayerByCRIDTakesListedPlayersOnly)
{
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(m_a.ID()), &m_a);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(m_item.ID()), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(-1), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(63), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(1000), nullptr);
    gpKVObjList = nullptr;
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(m_a.ID()), nullptr);
}

TEST_F(PersonStackTest, ThisRoomIsTheCurrentPlayersListedRoom)
{
    EXPECT_EQ(ThisRoom(), nullptr);
    CPersonStack guard(&m_a);
    EXPECT_EQ(ThisRoom(), nullptr);  // no parent
    m_list.AddAsChild(&m_room, &m_a);
    EXPECT_EQ(ThisRoom(), &m_room);
    m_list.Move(&m_item, &m_a);  // a parent that is no room
    EXPECT_EQ(ThisRoom(), nullptr);
    m_a.SetParent(50);  // a parent that is not listed
    EXPECT_EQ(ThisRoom(), nullptr);
}
}  // namespace
