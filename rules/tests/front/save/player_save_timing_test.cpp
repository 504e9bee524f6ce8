// Save pacing of players (staggered countdowns, the save request 1029), the temporary
// resurrection point reached through client request 4312, the trade backups handed back at
// entry, and the process-wide load-file log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/PlayerEntrySteps.h"
#include "testing/rules/test_world.h"

namespace
{
using testing::ElementsAre;

class PlayerSaveTimingTest : public testing::Test
{
protected:
    PlayerSaveTimingTest() { CKVPlayer::m_nSavePlayerFileSlot_s = 0; }
    ~PlayerSaveTimingTest() override
    {
        CKVPlayer::m_nSavePlayerFileSlot_s = 0;
        CKVPlayer::ClearLoadFileLog();
        CKVPlayer::SaveLoadFileLog(false);
    }

    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(PlayerSaveTimingTest, FirstSavesAreStaggeredByTheSlotCounter)
{
    gFormulaParaSet.SavePlayerFileTime = 3;
    std::vector<int> countdowns;
    for (int i = 0; i < 6; ++i)
    {
        m_player->InitSavePlayerFileTime();
        countdowns.push_back(m_player->GetSaveCountdown());
    }
    EXPECT_THAT(countdowns, ElementsAre(11, 12, 13, 10, 11, 12));
    m_player->SetSavePlayerFileTimeMax();
    EXPECT_EQ(m_player->GetSaveCountdown(), 3);
}

TEST_F(PlayerSaveTimingTest, TheCountdownAsksForASaveEveryInterval)
{
    gFormulaParaSet.SavePlayerFileTime = 3;
    m_player->SetSaveMyFileTime(1, 77);
    m_player->LogicSavePlayerFile();
    ASSERT_EQ(m_host.Sent(1029).size(), 1u);
    EXPECT_THAT(m_host.Sent(1029)[0].words, ElementsAre(0, 77));
    EXPECT_EQ(m_host.Sent(1029)[0].target, 14);
    EXPECT_EQ(m_player->GetSaveRequestValue(), 0);
    EXPECT_EQ(m_player->GetSaveCountdown(), 3);

    for (int step = 0; step < 6; ++step) m_player->LogicSavePlayerFile();
    EXPECT_THAT(m_host.SentWords(1029), ElementsAre(ElementsAre(0, 77), ElementsAre(0, 0), ElementsAre(0, 0)));
}

TEST_F(PlayerSaveTimingTest, RequestCopiesOnlyASetTemporaryPointAndAlwaysResetsIt)
{
    SGSSaveInfo& save = m_player->GetGSSaveInfo();
    save.nBackSceneID = 5;
    save.fBackX = 1.0f;
    save.fBackY = 2.0f;
    auto send = [this]
    {
        const std::vector<uint8_t> pack = {10, 0, 0xD8, 0x10, 0, 0, 0, 0, 0, 0};  // 4312, no parameters
        return m_host.GetKVOperatorMng()->ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), m_player);
    };

    EXPECT_EQ(send(), 1);
    EXPECT_EQ(save.nBackSceneID, 5);
    EXPECT_EQ(save.fBackX, 1.0f);

    m_player->SetTempBakResurrect(31, 40.5f, 60.25f);
    EXPECT_EQ(send(), 1);
    EXPECT_EQ(save.nBackSceneID, 31);
    EXPECT_EQ(save.fBackX, 40.5f);
    EXPECT_EQ(save.fBackY, 60.25f);
    EXPECT_EQ(m_player->GetTempBakScene(), 0xFFFFFFFFu);
    EXPECT_EQ(m_player->GetTempBakX(), 0.0f);
    EXPECT_EQ(m_player->GetTempBakY(), 0.0f);
}

TEST_F(PlayerSaveTimingTest, EntryStepsGiveTradeBackupsBackOnce)
{
    InstallPlayerEntrySteps();
    const SEnterGameExtraInfo extra;  // the backups are given back with the extra information
    EXPECT_EQ(m_player->ResumeTradeSaveFile(), 1);

    // Pending without backups: only the flag goes.
    m_player->SetTradeResume(1);
    RunPlayerEntrySteps(m_player, &extra);
    EXPECT_EQ(m_player->GetTradeResume(), 0);

    // A backed-up item lying outside its panel goes back to where it lay.
    CKVItem* item = m_world.Item(440001);
    item->SetInt(108, 1);
    m_player->GetTradePanelMng().GetBakItems().push_back({item->ID(), 2, 3, 1});
    m_player->SetTradeResume(1);
    RunPlayerEntrySteps(m_player, &extra);
    EXPECT_EQ(m_player->GetTradeResume(), 0);
    EXPECT_TRUE(m_player->GetTradePanelMng().GetBakItems().empty());
}

TEST_F(PlayerSaveTimingTest, LoadFileLogIsOneListForTheProcess)
{
    EXPECT_FALSE(CKVPlayer::SaveLoadFileLog());
    CKVPlayer::SaveLoadFileLog(true);
    EXPECT_TRUE(CKVPlayer::SaveLoadFileLog());
    CKVPlayer::m_LoadFileLog_s.push_back("a");
    CKVPlayer::m_LoadFileLog_s.push_back("b");
    EXPECT_EQ(CKVPlayer::LoadFileLog_Size(), 2u);
    EXPECT_EQ(std::vector<std::string>(CKVPlayer::LoadFileLog_Begin(), CKVPlayer::LoadFileLog_End()),
              (std::vector<std::string>{"a", "b"}));
    CKVPlayer::ClearLoadFileLog();
    EXPECT_EQ(CKVPlayer::LoadFileLog_Size(), 0u);
}
}  // namespace
