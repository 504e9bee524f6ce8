#include "base/records/CommandInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "testing/base/serialize_adapter.h"
#include "testing/bytes.h"

namespace
{
struct CommandCase
{
    const char* name;
    std::function<std::unique_ptr<CSendInfoBase>(bool filled)> make;
    kvtest::Bytes expected;  // saved form of the filled record
};

template <class T>
std::function<std::unique_ptr<CSendInfoBase>(bool)> Maker(std::function<void(T&)> fill)
{
    return [fill](bool filled)
    {
        auto r = std::make_unique<T>();
        if (filled) fill(*r);
        return std::unique_ptr<CSendInfoBase>(std::move(r));
    };
}

kvtest::Bytes Name40(std::u16string_view text)
{
    kvtest::Bytes b;
    for (char16_t c : text) b.u16(c);
    b.fill(0, 40 - 2 * text.size());
    return b;
}

std::vector<CommandCase> CommandInfoCases()
{
    std::vector<CommandCase> cases;
    cases.push_back({"CDeleteNPCEffect", Maker<CDeleteNPCEffect>([](auto& r) { r.nEffectID = 0x11223344; }),
                     kvtest::Bytes().u8(0).u32(0x11223344).u16(7)});
    cases.push_back({"CChangeNPCState",
                     Maker<CChangeNPCState>(
                         [](auto& r)
                         {
                             r.nID = -5;
                             r.dwValue = 0xDEADBEEF;
                         }),
                     kvtest::Bytes().u8(0).i32(-5).u32(0xDEADBEEF).u16(11)});
    cases.push_back({"CAttachNPCEffect",
                     Maker<CAttachNPCEffect>(
                         [](auto& r)
                         {
                             r.nEffectID = 1;
                             r.nValue = 2;
                             r.nParam = 3;
                         }),
                     kvtest::Bytes().u8(0).i32(1).i32(2).i32(3).u16(15)});
    cases.push_back({"CCommandNPCForceAttack",
                     Maker<CCommandNPCForceAttack>(
                         [](auto& r)
                         {
                             r.nSkillID = 7;
                             r.fX = 1.5f;
                             r.fY = -2.25f;
                         }),
                     kvtest::Bytes().u8(0).i32(7).f32(1.5f).f32(-2.25f).u16(15)});
    cases.push_back({"CCommandNPCForceAttackAngle",
                     Maker<CCommandNPCForceAttackAngle>(
                         [](auto& r)
                         {
                             r.nSkillID = 9;
                             r.fAngle = 0.5f;
                         }),
                     kvtest::Bytes().u8(0).i32(9).f32(0.5f).u16(11)});
    cases.push_back({"CBuildingStateInfo",
                     Maker<CBuildingStateInfo>(
                         [](auto& r)
                         {
                             r.nID = 3;
                             r.nState = 4;
                         }),
                     kvtest::Bytes().u8(0).i32(3).i32(4).u16(11)});
    cases.push_back({"CModiSceneLinkState",
                     Maker<CModiSceneLinkState>(
                         [](auto& r)
                         {
                             r.dwSceneID = 0x80000001;
                             r.nLinkID = 2;
                             r.nState = 1;
                         }),
                     kvtest::Bytes().u8(0).u32(0x80000001).i32(2).i32(1).u16(15)});
    cases.push_back({"CBuyGoodsInfo",
                     Maker<CBuyGoodsInfo>(
                         [](auto& r)
                         {
                             r.nMoney = 500;
                             r.nGoodsID = -12;
                             r.nCount = 5;
                         }),
                     kvtest::Bytes().u8(0).i32(500).i32(-12).i32(5).u16(15)});
    cases.push_back({"CGetMoneyInfo",
                     Maker<CGetMoneyInfo>(
                         [](auto& r)
                         {
                             r.nValue[0] = 10;
                             r.nValue[1] = 20;
                             r.nValue[2] = 30;
                         }),
                     kvtest::Bytes().u8(0).i32(10).i32(20).i32(30).u16(15)});
    cases.push_back({"CChangeGoldInfo",
                     Maker<CChangeGoldInfo>(
                         [](auto& r)
                         {
                             r.nID = 8;
                             r.dwGold = 0xFFFFFFFE;
                         }),
                     kvtest::Bytes().u8(0).i32(8).u32(0xFFFFFFFE).u16(11)});
    {
        // Values 1 to 8 in declared order travel as 1, 3, 2, 4, 6, 5, 7, 8.
        kvtest::Bytes b;
        b.u8(0);
        for (int v : {1, 3, 2, 4, 6, 5, 7, 8}) b.i32(v);
        const kvtest::Bytes name = Name40(u"Room");
        b.raw(name.data(), name.size()).u16(75);
        cases.push_back({"CKVRoomInfo",
                         Maker<CKVRoomInfo>(
                             [](auto& r)
                             {
                                 for (int i = 0; i < 8; ++i) r.nInfo[i] = i + 1;
                                 std::u16string_view text = u"Room";
                                 text.copy(r.wszName, text.size());
                             }),
                         b});
    }
    {
        kvtest::Bytes b;
        b.u8(0).u32(10).i32(11).u32(13).i32(12).i32(14).i32(15).i32(16).i32(17);
        const kvtest::Bytes name = Name40(u"PK");
        b.raw(name.data(), name.size()).u16(75);
        cases.push_back({"CKVPlayerPKInfo",
                         Maker<CKVPlayerPKInfo>(
                             [](auto& r)
                             {
                                 r.dwInfo0 = 10;
                                 r.nInfo1 = 11;
                                 r.nInfo2 = 12;
                                 r.dwInfo3 = 13;
                                 r.nInfo4 = 14;
                                 r.nInfo5 = 15;
                                 r.nInfo6 = 16;
                                 r.nInfo7 = 17;
                                 r.wszName[0] = u'P';
                                 r.wszName[1] = u'K';
                             }),
                         b});
    }
    return cases;
}
}  // namespace

TEST(CommandInfo, SavedFormsFollowTheBodyLayouts)
{
    for (const CommandCase& c : CommandInfoCases())
    {
        SCOPED_TRACE(c.name);
        auto record = c.make(true);
        const std::vector<uint8_t> saved = SavedBytes(*record);
        EXPECT_EQ(kvtest::Hex(saved), kvtest::Hex(c.expected.vec()));

        // The reader takes the same bytes back: loading and saving again gives them unchanged.
        auto loaded = c.make(false);
        ASSERT_EQ(loaded->LoadFromBuffer(c.expected.data(), static_cast<unsigned>(c.expected.size())),
                  static_cast<int>(c.expected.size()));
        EXPECT_EQ(kvtest::Hex(SavedBytes(*loaded)), kvtest::Hex(c.expected.vec()));
    }
}

TEST(CommandInfo, ReadersPutSwappedFieldsBack)
{
    CKVRoomInfo room;
    for (int i = 0; i < 8; ++i) room.nInfo[i] = i + 1;
    std::vector<uint8_t> saved = SavedBytes(room);
    CKVRoomInfo roomBack;
    ASSERT_EQ(roomBack.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), 75);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(roomBack.nInfo[i], i + 1);

    CKVPlayerPKInfo pk;
    pk.nInfo2 = 2;
    pk.dwInfo3 = 3;
    saved = SavedBytes(pk);
    CKVPlayerPKInfo pkBack;
    ASSERT_EQ(pkBack.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), 75);
    EXPECT_EQ(pkBack.nInfo2, 2);
    EXPECT_EQ(pkBack.dwInfo3, 3u);
}

TEST(CommandInfo, CopiesCarryTheOwnFields)
{
    CBuyGoodsInfo buy;
    buy.nMoney = 1;
    buy.nGoodsID = 2;
    buy.nCount = 3;
    ASSERT_GT(SavedBytes(buy).size(), 0u);
    CBuyGoodsInfo copy(buy);
    EXPECT_EQ(copy.GetDataSize(), 0);
    EXPECT_EQ(copy.nGoodsID, 2);
    CBuyGoodsInfo assigned;
    assigned = buy;
    EXPECT_EQ(assigned.GetDataSize(), 15);
    EXPECT_EQ(assigned.nCount, 3);
}
