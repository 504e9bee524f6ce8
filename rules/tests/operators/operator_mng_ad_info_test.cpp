#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "trade_world.h"

namespace
{
using testing::ElementsAre;

std::u16string AdEntry(int n, int time, int low, int high, const std::u16string& text)
{
    auto num = [](int v)
    {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    };
    const std::u16string k = num(n);
    return u"<time" + k + u">" + num(time) + u"</time" + k + u"><mingrade" + k + u">" + num(low) + u"</mingrade" + k +
           u"><maxgrade" + k + u">" + num(high) + u"</maxgrade" + k + u"><content" + k + u">" + text + u"</content" +
           k + u">";
}

std::vector<uint8_t> AdBytes(const std::u16string& text)
{
    std::vector<uint8_t> bytes(text.size() * 2);
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

class AdInfoTest : public testing::Test
{
protected:
    void Load(const std::u16string& text)
    {
        const std::vector<uint8_t> bytes = AdBytes(text);
        w.mng.LoadAdInfo(bytes.data(), bytes.size());
    }
    std::vector<DWORD> Keys()
    {
        std::vector<DWORD> keys;
        for (const auto& [key, entry] : w.mng.GetAdInfoMap()) keys.push_back(key);
        return keys;
    }
    kvtest::TradeWorld w;
};

TEST_F(AdInfoTest, EntriesAndGaps)
{
    struct Case
    {
        std::vector<int> numbers;
        std::vector<DWORD> keys;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{0, 1, 3}, {0, 1, 3}},
        {{0, 1, 4}, {0, 1}},
    };
    for (const Case& c : cases)
    {
        std::u16string text;
        for (int n : c.numbers) text += AdEntry(n, 10 + n, 1, 50, u"ad");
        Load(text);
        EXPECT_EQ(Keys(), c.keys);
    }
    // A maxgrade of 0 becomes 200; the texts are kept.
    Load(AdEntry(0, 30, 5, 0, u"开服活动"));
    ASSERT_EQ(Keys(), std::vector<DWORD>{0});
    const auto& e = w.mng.GetAdInfoMap().at(0);
    EXPECT_EQ(e.wTime, 30);
    EXPECT_EQ(e.wMinGrade, 5);
    EXPECT_EQ(e.wMaxGrade, 200);
    EXPECT_EQ(e.strText, u"开服活动");
}

TEST_F(AdInfoTest, BadFilesWarnAndKeepWhatWasRead)
{
    Load(u"nothing tagged here at all");
    EXPECT_TRUE(w.mng.GetAdInfoMap().empty());
    EXPECT_THAT(w.NewLogTexts(), testing::Contains(testing::HasSubstr("广告信息有错")));
    // A field longer than the search buffer is cut to 4,999 units.
    Load(AdEntry(0, 1, 1, 1, std::u16string(6000, u'x')));
    ASSERT_EQ(Keys(), std::vector<DWORD>{0});
    EXPECT_EQ(w.mng.GetAdInfoMap().at(0).strText.size(), 4999u);
    // Tags out of order are no field.
    char16_t out[5000] = {};
    int end = -1;
    EXPECT_EQ(CKVOperatorMng::GetMiddleStr(u"</a>x<a>", u"<a>", u"</a>", out, end), 0);
    EXPECT_EQ(CKVOperatorMng::GetMiddleStr(u"q<a>xy</a>z", u"<a>", u"</a>", out, end), 1);
    EXPECT_EQ(std::u16string(out), u"xy");
    EXPECT_EQ(end, 10);
}

TEST_F(AdInfoTest, RequestsGetTwoEntriesAtATime)
{
    std::u16string text;
    for (int n = 0; n < 5; ++n) text += AdEntry(n, n, 2, 3, u"t" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    Load(text);
    auto request = [this](WORD key)
    {
        w.host.clientPacks.clear();
        const WORD pack[5] = {10, 4501, key, 0, 0};
        EXPECT_EQ(w.mng.ExplainClientMsg(pack, sizeof(pack), w.a), 1);
        std::vector<int> kinds;
        for (const auto& p : w.Packs(13703, w.a)) kinds.push_back(p.p1);
        return kinds;
    };
    EXPECT_THAT(request(0), ElementsAre(1, 1, 4));
    EXPECT_THAT(request(4), ElementsAre(1, 0));
    EXPECT_THAT(request(9), ElementsAre(0));
    request(3);
    auto packs = w.Packs(13703, w.a);
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0].p2, 3);
    EXPECT_EQ(packs[0].p3, 6);  // "t3" with its terminator
    EXPECT_THAT(packs[0].body, ElementsAre(3, 2, 't', 0, '3', 0, 0, 0));
    // The GM text and the reload notice go to every player.
    w.host.clientPacks.clear();
    w.mng.SendGMAdInfoToClient(u"hi", 9);
    w.mng.RetryGetAd();
    auto gm = w.Packs(13703, w.b);
    ASSERT_EQ(gm.size(), 2u);
    EXPECT_EQ(gm[0].p1, 2);
    EXPECT_EQ(gm[0].p2, 9);
    EXPECT_EQ(gm[0].p3, 6);
    EXPECT_EQ(gm[1].p1, 3);
}
}  // namespace
