#include "rules/functions/player/KVFunc_PlayerSaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/netfile/OstraSystem.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/KVSaveSystem.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"

namespace
{
class PlayerSaveFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CORE_Init();
        capture.Dir().WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + capture.Dir().File("store") + "\r\n");
        ASSERT_EQ(InitOstraSystem(), 0);
        room = world.Room(500);
        central.GetKVOperatorMng()->LoadScene(500);
        player = world.Player(9, 88, room);
        player->SetIDUser(77);
        player->SetLoadFile(1);
        player->SetPlayerFileValid(1);
        player->SetLoadPlayerDataFlag(1);
    }
    void TearDown() override { CloseOstraSystem(); }
    bool Stored(const std::string& name) { return std::filesystem::exists(capture.Dir().File("store/" + name)); }

    kvtest::FormulaParaGuard guard;
    kvtest::ErrorLogCapture capture;
    kvtest::RecordingHost central;
    kvtest::TestWorld world;
    CKVSaveSystem system;
    CKVRoom* room = nullptr;
    CKVPlayer* player = nullptr;
};

TEST_F(PlayerSaveFileTest, SavesAndLoadsByName)
{
    EXPECT_EQ(SavePlayerSaveFile("tool_88.use", player), 1);
    EXPECT_TRUE(Stored("tool_88.use"));
    std::unique_ptr<CKVPlayer> loaded(LoadPlayerSaveFileByFileName("tool_88.use"));
    ASSERT_NE(loaded, nullptr);
    // A name that is not stored gives nothing and leaves nothing listed.
    const int listed = static_cast<int>(world.Objects().Count());
    EXPECT_EQ(LoadPlayerSaveFileByFileName("missing.use"), nullptr);
    EXPECT_EQ(static_cast<int>(world.Objects().Count()), listed);
}

TEST_F(PlayerSaveFileTest, FailuresAnswerByTheirKind)
{
    EXPECT_EQ(SavePlayerSaveFile("x.use", nullptr), 0);
    // A name leaving the store is refused by the store: 0, and nothing is written outside.
    EXPECT_EQ(SavePlayerSaveFile("..\\outside.use", player), 0);
    EXPECT_EQ(SavePlayerSaveFile("/tmp/outside.use", player), 0);
    EXPECT_FALSE(std::filesystem::exists(capture.Dir().File("outside.use")));
    EXPECT_EQ(LoadPlayerSaveFileByFileName("..\\outside.use"), nullptr);
    // A player whose data never loaded cannot be serialised.
    player->SetLoadFile(0);
    EXPECT_EQ(static_cast<uint32_t>(SavePlayerSaveFile("y.use", player)), 0x80004005u);
    EXPECT_FALSE(Stored("y.use"));
}
}  // namespace
