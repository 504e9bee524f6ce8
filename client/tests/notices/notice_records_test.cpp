#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "client/notices/NoticeRecords.h"

namespace
{
using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutWide(Bytes& out, const std::u16string& text)
{
    PutWord(out, static_cast<uint32_t>(text.size()));
    for (char16_t c : text)
    {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
}

template <class T>
Bytes Store(T& record)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(64, 64), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        record.Serialize(ar);
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.Seek(0, 0);
    if (!out.empty()) file.Read(out.data(), static_cast<uint32_t>(out.size()));
    return out;
}

// A city record whose name is cut from the data after the record before it.
struct SCityPair
{
    SCityBattleItem first;
    SCityBattleItem second;
    void Serialize(CBXArchive& ar)
    {
        first.Serialize(ar);
        second.Serialize(ar);
    }
};

TEST(NoticeRecords, LayoutsAgainstHandMadeBytes)
{
    Bytes propose;
    PutWide(propose, u"An");
    PutWord(propose, 7);
    PutWord(propose, 9);
    SProposeInfo info;
    ASSERT_TRUE(LoadNoticeRecord(propose.data(), static_cast<int>(propose.size()), info));
    EXPECT_EQ(info.strName, u"An");
    EXPECT_EQ(info.dwID, 7u);
    EXPECT_EQ(info.dwValue, 9u);
    EXPECT_EQ(Store(info), propose);

    Bytes pair;
    PutWide(pair, u"red");
    PutWide(pair, u"");
    SWStringPair names;
    ASSERT_TRUE(LoadNoticeRecord(pair.data(), static_cast<int>(pair.size()), names));
    EXPECT_EQ(names.strFirst, u"red");
    EXPECT_TRUE(names.strSecond.empty());
    EXPECT_EQ(Store(names), pair);

    Bytes ranking;
    PutWord(ranking, 2);
    for (int i = 0; i < 2; ++i)
    {
        PutWide(ranking, i ? u"b" : u"a");
        PutWide(ranking, u"x");
        PutWord(ranking, 10 + i);
        PutWord(ranking, 20 + i);
        PutWord(ranking, 30 + i);
    }
    PutWord(ranking, 5);
    PutWord(ranking, 6);
    SRewardRankList list;
    ASSERT_TRUE(LoadNoticeRecord(ranking.data(), static_cast<int>(ranking.size()), list));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1].strings.strFirst, u"b");
    EXPECT_EQ(list.rows[1].values.second, 21u);
    EXPECT_EQ(list.rows[1].dwValue, 31u);
    EXPECT_EQ(list.dwValue2, 6u);
    EXPECT_EQ(Store(list), ranking);
}

TEST(NoticeRecords, LongCityNamesLoadEmptyAndAreSkipped)
{
    Bytes data;
    PutWord(data, 1);
    PutWide(data, std::u16string(65, u'c'));
    PutWord(data, 2);
    PutWide(data, std::u16string(64, u'd'));
    SCityPair cities;
    ASSERT_TRUE(LoadNoticeRecord(data.data(), static_cast<int>(data.size()), cities));
    EXPECT_EQ(cities.first.dwID, 1u);
    EXPECT_TRUE(cities.first.strName.empty());
    EXPECT_EQ(cities.second.dwID, 2u);
    EXPECT_EQ(cities.second.strName, std::u16string(64, u'd'));
}

TEST(NoticeRecords, CountsBeyondTheDataAreRefused)
{
    const struct
    {
        const char* what;
        Bytes data;
    } cases[] = {
        {"string count",
         []
         {
             Bytes b;
             PutWord(b, 0x7FFFFFFFu);
             PutWord(b, 1);
             return b;
         }()},
        {"string count one unit long",
         []
         {
             Bytes b;
             PutWide(b, u"abc");
             b.pop_back();
             return b;
         }()},
        {"ranking count",
         []
         {
             Bytes b;
             PutWord(b, 0x10000000u);
             PutWord(b, 0);
             PutWord(b, 0);
             return b;
         }()},
    };
    for (const auto& c : cases)
    {
        SWStringPair names;
        SRewardRankList list;
        const bool isRanking = std::string(c.what) == "ranking count";
        const bool loaded = isRanking ? LoadNoticeRecord(c.data.data(), static_cast<int>(c.data.size()), list)
                                      : LoadNoticeRecord(c.data.data(), static_cast<int>(c.data.size()), names);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_TRUE(list.rows.empty()) << c.what;
    }
    SProposeInfo info;
    EXPECT_FALSE(LoadNoticeRecord(nullptr, 0, info));
}
}  // namespace
