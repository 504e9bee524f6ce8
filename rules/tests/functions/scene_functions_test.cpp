#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/records/CommandInfo.h"
#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "recording_host.h"
#include "rules/functions/KVFunc_GameFactory.h"
#include "rules/functions/KVFunc_Room.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"

using ::testing::ElementsAre;

TEST(SceneFunctions, LinkStateIsSentAsASceneCommandWithItsRecord)
{
    kvtest::RecordingHost host;
    std::vector<unsigned char> block;
    host.answers[1083] = [&](const std::vector<int>& w)
    {
        block.assign(kvtest::RecordingHost::Address<const unsigned char>(w, 2),
                     kvtest::RecordingHost::Address<const unsigned char>(w, 2) + w[4]);
    };
    ModiSceneLinkState(0x01020304u, 7, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    const auto& s = host.messages[0];
    EXPECT_EQ(s.scope, MSG_SCOPE_HOST);
    EXPECT_EQ(s.id, 1083);
    EXPECT_EQ(s.target, -1);
    EXPECT_TRUE(s.text.empty());
    ASSERT_EQ(s.words.size(), 5u);  // scene, kind, block address (two words), block length
    EXPECT_EQ(s.words[0], 0x01020304);
    EXPECT_EQ(s.words[1], 1);
    EXPECT_EQ(s.words[4], 19);
    kvtest::Bytes expected;
    expected.u32(0);                                        // subject ID
    expected.u8(0).u32(0x01020304u).i32(7).i32(1).u16(15);  // version, scene, link, state, length
    EXPECT_EQ(kvtest::Hex(block), kvtest::Hex(expected.vec()));
}

// The link change travels as the base library's message record: one class of that name in
// the program (this file sees both headers), the same bytes as the record saves itself.
TEST(SceneFunctions, LinkStateSendsTheBaseLibrarysRecord)
{
    kvtest::RecordingHost host;
    std::vector<unsigned char> block;
    host.answers[1083] = [&](const std::vector<int>& w)
    {
        block.assign(kvtest::RecordingHost::Address<const unsigned char>(w, 2),
                     kvtest::RecordingHost::Address<const unsigned char>(w, 2) + w[4]);
    };
    ModiSceneLinkState(9, 2, 0);
    ASSERT_EQ(host.messages.size(), 1u);

    CModiSceneLinkState record;
    record.dwSceneID = 9;
    record.nLinkID = 2;
    record.nState = 0;
    std::vector<uint8_t> saved(64);
    const int n = record.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size()));
    ASSERT_GT(n, 0);
    kvtest::Bytes expected;
    expected.u32(0).raw(saved.data(), static_cast<size_t>(n));  // subject ID, then the record
    EXPECT_EQ(kvtest::Hex(block), kvtest::Hex(expected));
}

TEST(SceneFunctions, LinkStateRefusesNoSceneOrLinkAndNeedsAHost)
{
    kvtest::ErrorLogCapture capture;
    {
        kvtest::RecordingHost host;
        ModiSceneLinkState(0xFFFFFFFFu, 1, 1);
        ModiSceneLinkState(5, -1, 0);
        EXPECT_TRUE(host.messages.empty());
    }
    ModiSceneLinkState(5, 1, 0);  // no host: nothing to send to, nothing logged
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
    {
        const auto cols = kvtest::SplitColumns(line);
        EXPECT_EQ(cols[0], "Warning： ModiSceneLinkState() para error");
        EXPECT_EQ(cols[5], "KVFunc_GameFactory");
    }
}

TEST(SceneFunctions, SceneExistsOnlyWhenTheOnlineTableNamesAServer)
{
    EXPECT_EQ(IsSceneExistInServer(12), 0);  // no table
    {
        COnlineServerScenes scenes;
        scenes.InserServerScenes(3, 12);
        EXPECT_EQ(IsSceneExistInServer(12), 1);
        EXPECT_EQ(IsSceneExistInServer(13), 0);
    }
    EXPECT_EQ(IsSceneExistInServer(12), 0);
}

TEST(SceneFunctions, CountryComesFromTheHostsSceneRecord)
{
    EXPECT_EQ(GetCountryIDBySceneID(12), -1);  // no host
    kvtest::RecordingHost host;
    SSceneAttrib shu;
    shu.m_nDefaultCountry = 2;
    host.answers[KV_MSG_GET_SCENE_ATTRIB] = [&](const std::vector<int>& w)
    {
        if (w[0] == 12) *kvtest::RecordingHost::Address<SSceneAttrib*>(w, 1) = &shu;
    };
    EXPECT_EQ(GetCountryIDBySceneID(12), 2);
    EXPECT_EQ(GetCountryIDBySceneID(13), -1);  // the host gives no record
    EXPECT_EQ(GetCountryIDBySceneID(0xFFFFFFFFu), -1);
    ASSERT_EQ(host.messages.size(), 2u);  // nothing asked for scene -1
    EXPECT_EQ(host.messages[0].id, 1098);
    EXPECT_EQ(host.messages[0].words.size(), 3u);
    EXPECT_EQ(host.messages[0].words[0], 12);
}
