// The event sections of the character record: each read only from its own version, written
// back byte for byte; old and new activity records; star plates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/data/schemas/TaskTables.h"
#include "rules/front/player/KVPlayer.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::Bytes;
using testing::Contains;
using EventSection = int (CKVPlayer::*)(CBXArchive&, ENUM_LOAD_FILE_TYPE, DWORD);

// Two rows of activity content: records beyond two are dropped.
std::string EventContentRows()
{
    return kvtest::TableRow(18, {{0, "1"}, {1, "1"}}) + kvtest::TableRow(18, {{0, "2"}, {1, "1"}});
}

class PlayerSaveEventsTest : public testing::Test
{
protected:
    kvtest::SLoadResult Load(EventSection section, const Bytes& bytes, DWORD version)
    {
        return kvtest::Load(bytes.vec(),
                            [&](CBXArchive& ar) { return (m_player->*section)(ar, LOAD_FILE_TYPE_LOGON, version); });
    }
    std::vector<uint8_t> Store(EventSection section)
    {
        return kvtest::Store([&](CBXArchive& ar) { return (m_player->*section)(ar, LOAD_FILE_TYPE_LOGON, 1069); });
    }

    kvtest::TestWorld m_world;
    kvtest::ScopedTableLoad<CActivityContentTable> m_content{g_ActivityContentTable, EventContentRows(),
                                                             kvtest::ScopedTableLoad<CActivityContentTable>::TEXT};
    CKVPlayer* m_player = m_world.Player(3, 900);
};

TEST_F(PlayerSaveEventsTest, SectionsReadFromTheirVersionsAndWriteTheSameBytes)
{
    Bytes cup;
    for (int i = 1; i <= 31; ++i) cup.i32(i);
    struct Case
    {
        const char* name;
        EventSection section;
        DWORD first;
        Bytes bytes;
    };
    const Case cases[] = {
        {"cup", &CKVPlayer::SerializeShiJieBei, 1060, cup},
        {"battlefield", &CKVPlayer::SerializeXuanTianZhanChang, 1061, Bytes().u32(7)},
        {"copy time", &CKVPlayer::SerializeGeRenFuBen, 1062, Bytes().i32(-8)},
        {"plate values", &CKVPlayer::SerializeJinYanPlate, 1064, Bytes().i32(9).i32(10)},
        {"strength", &CKVPlayer::SerializeFuBen, 1069, Bytes().i32(11).i32(12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> before = Store(c.section);
        EXPECT_EQ(Load(c.section, c.bytes, c.first - 1).consumed, 0);
        EXPECT_EQ(Store(c.section), before);
        const kvtest::SLoadResult read = Load(c.section, c.bytes, c.first);
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.consumed, static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(kvtest::Hex(Store(c.section)), kvtest::Hex(c.bytes));
    }
    EXPECT_EQ(m_player->GetXuanTianTimeInfo(), 7u);
    EXPECT_EQ(m_player->GetFuBenTimeInfo(), -8);
    EXPECT_EQ(m_player->GetAnExcuseDate(), 10);
    EXPECT_EQ(m_player->GetCopyScenenStrength(), 11);
    EXPECT_EQ(m_player->GetStrengthMinutes(), 12);
    EXPECT_TRUE(m_player->IsChoice16Team(16));
}

TEST_F(PlayerSaveEventsTest, ActivityRecordsBeyondTheTableAreReadAndDropped)
{
    kvtest::ErrorLogCapture capture;
    // Old records (before 1065): eleven words each, all dropped.
    Bytes old = Bytes().i32(3);
    for (int i = 0; i < 33; ++i) old.i32(i);
    kvtest::SLoadResult read = Load(&CKVPlayer::SerializeActivityInfo, old, 1064);
    EXPECT_EQ(read.consumed, 136);
    EXPECT_EQ(m_player->IsActivityInfoLoaded(), 1);
    EXPECT_EQ(m_player->GetActivityInfoMng()->Count(), 0);
    EXPECT_THAT(capture.Texts(), Contains("Error： nSize = 3 "));
    EXPECT_THAT(capture.Texts(), Contains("Error： 角色GlboleID<900> "));

    // Tag 1001: three records, two kept; the stream stays aligned behind the third.
    auto record = [](Bytes& b, int content, int64_t update)
    { b.i32(100).i32(content).i32(1).i64(update).i32(content * 10).i32(2).i32(3); };
    Bytes current = Bytes().u32(1001).i32(3);
    record(current, 12, -5);
    record(current, 11, 1700000000);
    record(current, 13, 4);
    current.u32(0xABCD);
    read = Load(&CKVPlayer::SerializeActivityInfo, current, 1065);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(current.size()) - 4);
    ASSERT_EQ(m_player->GetActivityInfoMng()->Count(), 2);
    EXPECT_EQ(m_player->GetActivityInfoMng()->GetActivityInfo(12)->GetUpdateTime(), -5);
    EXPECT_EQ(m_player->GetActivityInfoMng()->GetActivityInfo(11)->GetValue(ACTIVITY_INFO_VALUE_0), 110);

    // Written back in ascending content order.
    Bytes saved = Bytes().u32(1001).u32(2);
    record(saved, 11, 1700000000);
    record(saved, 12, -5);
    EXPECT_EQ(kvtest::Hex(Store(&CKVPlayer::SerializeActivityInfo)), kvtest::Hex(saved));

    // Tag 1000: two dropped words and a 32-bit update time, widened with its sign.
    CKVPlayer* other = m_world.Player(4, 901);
    const Bytes older = Bytes().u32(1000).i32(1).i32(100).i32(21).i32(1).i32(0).i32(0).i32(-7).i32(1).i32(2).i32(3);
    read = kvtest::Load(older.vec(),
                        [&](CBXArchive& ar) { return other->SerializeActivityInfo(ar, LOAD_FILE_TYPE_LOGON, 1066); });
    EXPECT_EQ(read.consumed, static_cast<int64_t>(older.size()));
    ASSERT_NE(other->GetActivityInfoMng()->GetActivityInfo(21), nullptr);
    EXPECT_EQ(other->GetActivityInfoMng()->GetActivityInfo(21)->GetUpdateTime(), -7);
}

TEST_F(PlayerSaveEventsTest, StarPlatesClearANegativeAuguryAndStopAtAFailingList)
{
    m_player->SetAuguryLevel(-5);
    m_player->SetShoppingScore(7);
    m_player->SetAuguryNum(3);
    m_player->SetStarPlateValue4(9);
    Bytes empty = Bytes().u32(0).u32(0).u32(0).u32(9);
    for (int panel = 40; panel <= 50; ++panel) empty.u32(static_cast<uint32_t>(panel)).i32(0);
    EXPECT_EQ(kvtest::Hex(Store(&CKVPlayer::SerializeStarPlate)), kvtest::Hex(empty));
    EXPECT_EQ(m_player->GetShoppingScore(), 0);

    Bytes negative = Bytes().i32(-5).i32(7).i32(3).u32(4);
    for (int panel = 40; panel <= 50; ++panel) negative.u32(static_cast<uint32_t>(panel)).i32(0);
    m_player->SetShoppingScore(1);
    EXPECT_EQ(Load(&CKVPlayer::SerializeStarPlate, negative, 1062).consumed, 0);
    EXPECT_EQ(Load(&CKVPlayer::SerializeStarPlate, negative, 1063).result, 1);
    EXPECT_EQ(m_player->GetAuguryLevel(), 0);
    EXPECT_EQ(m_player->GetShoppingScore(), 0);
    EXPECT_EQ(m_player->GetAuguryNum(), 0);
    EXPECT_EQ(m_player->GetStarPlateValue4(), 4u);

    // Panel 40 holds at most 10 entries: the eleventh ends the section with -103.
    const Bytes tooLong = Bytes().i32(1).i32(2).i32(3).u32(4).u32(40).i32(11);
    const kvtest::SLoadResult read = Load(&CKVPlayer::SerializeStarPlate, tooLong, 1069);
    EXPECT_EQ(read.result, -103);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(tooLong.size()));
}
}  // namespace
