#include <gtest/gtest.h>

#include "error_capture.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPlayer.h"
#include "rules/front/KVRoom.h"
#include "rules/front/PersonStack.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
class PersonStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvtest::ClearCapturedErrors();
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
    EXPECT_TRUE(kvtest::CapturedErrors().empty());
}

TEST_F(PersonStackTest, NullPlayersAndSecondPushesAreLogged)
{
    struct Case
    {
        DWORD crid;
    };
    for (DWORD crid : {static_cast<DWORD>(m_item.ID()), static_cast<DWORD>(m_room.ID()), 0xFFFFFFFFu, 40u})
    {
        kvtest::ClearCapturedErrors();
        {
            CPersonStack guard(crid);
            EXPECT_EQ(ThisPlayer(), nullptr);
        }
        ASSERT_EQ(kvtest::CapturedErrors().size(), 1u);
        EXPECT_EQ(kvtest::CapturedErrors()[0].code, 0xE0010000u);
        EXPECT_EQ(kvtest::CapturedErrors()[0].text, "PushPlayer，pPlayer为空！");
    }

    kvtest::ClearCapturedErrors();
    {
        CPersonStack guard(&m_a);
        guard.PushPlayer(&m_b);
        EXPECT_EQ(ThisPlayer(), &m_a);
        ASSERT_EQ(kvtest::CapturedErrors().size(), 1u);
        EXPECT_EQ(kvtest::CapturedErrors()[0].text, "PushPlayer 成功后再次调用");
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
