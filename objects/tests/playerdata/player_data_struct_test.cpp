#include "objects/playerdata/PlayerDataStruct.h"

#include "objects/battle/Soldier.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace
{
std::u16string Wide(const char16_t* s)
{
    return s ? std::u16string(s) : std::u16string(u"<null>");
}

TEST(PlayerDataStruct, ItemPosComparesPlaceButAssignsEveryByte)
{
    SPDItemPos a;
    EXPECT_EQ(a.nPanel, 0);
    a.nPanel = 16;
    a.byX = 3;
    a.byY = 4;
    a.byExtra[0] = 7;
    a.byExtra[1] = 9;
    SPDItemPos b;
    b = a;
    EXPECT_EQ(b.byExtra[0], 7);
    EXPECT_EQ(b.byExtra[1], 9);
    b.byExtra[0] = 1;
    EXPECT_TRUE(a == b);
    b.byY = 5;
    EXPECT_TRUE(a != b);
    b.Cleanup();
    EXPECT_EQ(b.nPanel, 0);
    EXPECT_EQ(b.byExtra[1], 0);
}

TEST(PlayerDataStruct, WideNamesAreCutToNineteenAndNullEmpties)
{
    SApplyInfo info;
    info.SetName(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(Wide(info.GetName()), u"ABCDEFGHIJKLMNOPQRS");
    info.SetName(nullptr);
    EXPECT_EQ(Wide(info.GetName()), u"");

    SOtherPlayerInfo other;
    other.SetMonicker(u"0123456789012345678901");
    EXPECT_EQ(Wide(other.szMonicker), u"0123456789012345678");
    SFriendList_Person person;
    person.SetName(u"short");
    EXPECT_EQ(Wide(person.szName), u"short");
}

TEST(PlayerDataStruct, InquiryHoldsFifteenOptionsAndAnswersTextIdsByKind)
{
    SPDInquiry inquiry;
    EXPECT_EQ(inquiry.GetNpcCRID(), 0xFFFFFFFFu);
    inquiry.SetNpcName(std::string(200, 'n').c_str());
    EXPECT_EQ(std::string(inquiry.GetNpcName()).size(), 127u);
    inquiry.SetInquiryHeader(std::u16string(600, u'h').c_str());
    EXPECT_EQ(std::u16string(inquiry.GetInquiryHeader()).size(), 511u);

    inquiry.AddInquiry("own", std::u16string(300, u't').c_str());        // 0: own text, cut to 255
    inquiry.AddInquiry("id", 4321u);                                     // 1: a text id
    inquiry.AddInquiry(nullptr, static_cast<const char16_t*>(nullptr));  // ignored
    inquiry.AddInquiry(nullptr, 0xFFFFFFFFu);                            // ignored
    inquiry.AddInquiry(nullptr, 77u);                                    // 2: empty name
    ASSERT_EQ(inquiry.GetNumInquiry(), 3u);
    EXPECT_EQ(std::u16string(inquiry.GetInquiry(0)).size(), 255u);
    EXPECT_EQ(inquiry.GetInquiry(1), nullptr);
    EXPECT_EQ(inquiry.GetInquiryTextID(0), 0u);  // own text: 0, not -1
    EXPECT_EQ(inquiry.GetInquiryTextID(1), 4321u);
    EXPECT_EQ(std::string(inquiry.GetInquiryName(2)), "");
    EXPECT_EQ(inquiry.GetInquiryTextID(3), 0u);  // past the count
    EXPECT_EQ(inquiry.GetInquiryName(3), nullptr);
    EXPECT_EQ(inquiry.GetInquiryDataType(0), IDT_TEXT);
    EXPECT_EQ(inquiry.GetInquiryDataType(99), IDT_TEXTID);

    for (int i = 0; i < 20; ++i) inquiry.AddInquiry("more", static_cast<DWORD>(i));
    EXPECT_EQ(inquiry.GetNumInquiry(), 15u);

    // A copy owns its own buffers.
    SPDInquiry copy(inquiry);
    inquiry.Cleanup();
    EXPECT_EQ(inquiry.GetNumInquiry(), 0u);
    EXPECT_EQ(copy.GetNumInquiry(), 15u);
    EXPECT_EQ(std::u16string(copy.GetInquiry(0)).size(), 255u);
    inquiry = copy;
    EXPECT_EQ(inquiry.GetInquiryTextID(1), 4321u);
}

TEST(PlayerDataStruct, ComradeAndOtherPlayerDefaults)
{
    SComradeInArmsInfoEx comrade;
    comrade.nInUse = 1;
    comrade.fHP = 3.0f;
    comrade.nValue24[1] = 4;
    comrade.Cleanup();
    EXPECT_EQ(comrade.nInUse, 0);
    EXPECT_EQ(comrade.nCRID, -1);
    EXPECT_EQ(comrade.nValue24[0], -1);
    EXPECT_EQ(comrade.nValue24[1], -1);
    EXPECT_EQ(comrade.GetHP(), 0.0f);
    EXPECT_EQ(comrade.GetRelation(), -1);
    EXPECT_EQ(comrade.GetPortraitID(), 0xFFFFFFFFu);
    EXPECT_EQ(comrade.GetIconID(), 0xFFFFFFFFu);

    SOtherPlayerInfo other;
    for (int b = 0; b < 11; ++b) other.nPair[b][0] = other.nPair[b][1] = 5;
    other.nSecondBit3[0] = other.nSecondBit3[1] = 6;
    other.nBit30 = other.nSecondBit[2] = 8;
    other.dwPortraitID = 3;
    other.ClearUp();
    EXPECT_EQ(other.dwPortraitID, 0xFFFFFFFFu);
    EXPECT_EQ(other.nSingle[6], -1);
    EXPECT_EQ(other.nBit30, 0);
    EXPECT_EQ(other.nSecondBit[2], 0);
    for (int bit = 7; bit <= 17; ++bit)
    {
        EXPECT_EQ(other.nPair[bit - 7][0], 0) << bit;
        EXPECT_EQ(other.nPair[bit - 7][1], (bit == 14 || bit == 15) ? 5 : 0) << bit;
    }
    EXPECT_EQ(other.nSecondBit3[0], 6);
    EXPECT_EQ(other.nSecondBit3[1], 6);
}

TEST(PlayerDataStruct, ApplyInfoIsSameByCridForTradeElseByGlobalId)
{
    struct Case
    {
        int typeA, typeB;
        DWORD cridA, cridB, globA, globB;
        bool same;
    };
    const Case cases[] = {
        {2, 2, 10, 10, 1, 2, true},  {2, 2, 10, 11, 1, 1, false}, {3, 3, 10, 11, 1, 1, true},
        {3, 3, 10, 10, 1, 2, false}, {0, 6, 10, 10, 1, 1, false},
    };
    for (const Case& c : cases)
    {
        SApplyInfo a, b;
        a.SetType(c.typeA);
        b.SetType(c.typeB);
        a.SetCRID(c.cridA);
        b.SetCRID(c.cridB);
        a.SetGlobleID(c.globA);
        b.SetGlobleID(c.globB);
        EXPECT_EQ(a == b, c.same) << c.typeA << " " << c.cridA << " " << c.cridB;
        EXPECT_EQ(a != b, !c.same);
    }
}

TEST(PlayerDataStruct, ApplyBufferRingKeepsTheLastHundredAndSearchesAll)
{
    SApplyBuffer ring;
    SApplyInfo info;
    info.SetType(3);
    // A stale entry beyond the count is still found: write one then look at index 0 only.
    info.SetCRID(500);
    ring += info;
    EXPECT_EQ(ring.GetCount(), 1);
    EXPECT_TRUE(ring.IsHaveSaveApply(500, 3));
    EXPECT_EQ(ring.FindApplyInfoByCRID(0xFFFFFFFFu, -1), 1);  // an untouched default entry

    for (int i = 1; i <= 104; ++i)
    {
        info.SetCRID(500 + i);
        info.SetGlobleID(1000 + i);
        ring.AddApplyInfo(info);
    }
    EXPECT_EQ(ring.GetCount(), 100);
    EXPECT_EQ(ring.GetWriteIndex(), 5);
    EXPECT_EQ(ring.FindApplyInfoByCRID(500, 3), -1);  // overwritten
    EXPECT_EQ(ring.FindApplyInfoByCRID(604, 3), 4);
    EXPECT_EQ(ring.FindApplyInfoByGlobleID(1099, 3), 99);
    EXPECT_EQ(ring.FindApplyInfoByGlobleID(1099, 2), -1);
    EXPECT_TRUE(ring.IsHaveSaveApply(604, 3));

    // With the write index at 0 the last written entry is 99.
    SApplyBuffer full;
    for (int i = 0; i < 100; ++i)
    {
        info.SetCRID(static_cast<DWORD>(i));
        full.AddApplyInfo(info);
    }
    EXPECT_EQ(full.GetWriteIndex(), 0);
    EXPECT_TRUE(full.IsHaveSaveApply(99, 3));
}

TEST(PlayerDataStruct, ApplyBufferAddsAPlayerByItsObject)
{
    SApplyBuffer ring;
    ring.AddPlayer(nullptr, 3);
    EXPECT_EQ(ring.GetCount(), 0);
    ring[0].SetLevel(99);
    ring[0].SetSceneID(5);
    CSoldier soldier;
    soldier.SetIDCard(4242);
    ring.AddPlayer(&soldier, 3);
    EXPECT_EQ(ring.GetCount(), 1);
    EXPECT_EQ(ring[0].GetGlobleID(), 4242u);
    EXPECT_EQ(ring[0].GetType(), 3);
    EXPECT_EQ(ring[0].GetSceneID(), 0xFFFFFFFFu);  // reset to the defaults first
    EXPECT_EQ(ring.FindApplyInfoByGlobleID(4242, 3), 0);
}

TEST(PlayerDataStruct, BeAttackListDropsTheOldestPast128)
{
    SBeAttackList list;
    for (DWORD id = 0; id < 128; ++id) EXPECT_EQ(list.AddBeAttack(id, 1), 1);
    EXPECT_EQ(list.AddBeAttack(5, 1), 0);  // already listed
    EXPECT_EQ(list.GetCount(), 128);
    EXPECT_EQ(list.AddBeAttack(5, 2), 1);  // another kind: the 129th pushes out id 0
    EXPECT_EQ(list.GetCount(), 128);
    EXPECT_EQ(list.IsPlayerBeAttackMe(0, 1), 0);
    EXPECT_EQ(list.IsPlayerBeAttackMe(1, 1), 1);
    EXPECT_EQ(list.RemoveBeAttack(1, 1), 1);
    EXPECT_EQ(list.RemoveBeAttack(1, 1), 0);
    EXPECT_EQ(list.GetCount(), 127);
}

TEST(PlayerDataStruct, SmallRecordDefaults)
{
    STaskUnit task;
    task.nNew = task.nFlag = task.nValues[15] = 9;
    task.Clear();
    EXPECT_EQ(task.nNew, 0);
    EXPECT_EQ(task.nFlag, 1);
    EXPECT_EQ(task.dwTaskID, 0xFFFFFFFFu);
    EXPECT_EQ(task.nValue, -1);
    EXPECT_EQ(task.nValues[15], 0);

    SPDItemSingleUseState state;
    EXPECT_EQ(state.fBeginTime, FLT_MAX);
    EXPECT_EQ(state.fDuration, FLT_MAX);
    EXPECT_EQ(state.dwGroupID, 0xFFFFFFFFu);

    SFriendList friends;
    SFriendList_Person p;
    p.dwGlobleID = 42;
    friends.m_Enemy.vecPerson.push_back(SFriendList_Person());
    friends.m_Enemy.vecPerson.push_back(p);
    EXPECT_EQ(friends.FindEnemy(42), 1);
    EXPECT_EQ(friends.FindFriend(42), -1);
    friends.Clear();
    EXPECT_EQ(friends.FindEnemy(42), -1);

    SChatInfo chat;
    EXPECT_EQ(chat.nCloseID, -1);
    EXPECT_EQ(chat.nID[3], -1);
    SSvrItem svr;
    EXPECT_EQ(svr.nPanel, -1);
    EXPECT_EQ(svr.dwGlobleID, 0xFFFFFFFFu);
}
}  // namespace
