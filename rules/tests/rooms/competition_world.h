#pragma once
// A small arena for the competition tests: the recording host, a world with a hall room,
// the competition manager, a frozen clock, one competition scene type (3) in the scene
// table with its pool of instances, and room objects for those instances.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/CompetitionPlayerContain.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/DuplicateSceneMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace kvtest
{
class CompetitionWorld
{
public:
    static constexpr int kSceneType = 3;
    static constexpr int kHallScene = 5;

    // The scene table row of type 3: model 0 stores 1, takes at most `teams` teams and
    // `seats` seats.
    static std::string SceneRow(int teams = 2, int seats = 4)
    {
        return TableRow(
            50, {{0, std::to_string(kSceneType)}, {9, "1"}, {10, std::to_string(teams)}, {11, std::to_string(seats)}});
    }

    explicit CompetitionWorld(std::vector<int> instances = {901, 902}, const std::string& rows = SceneRow())
        : m_table(g_CompetitionSceneData, rows)
    {
        m_clock.SetTickCount(100000);
        host.answers[CCompetitionMng::MSG_ENTRY_POSITION] = [](const std::vector<int>& w)
        {
            *RecordingHost::Address<int>(w, 1) = kHallScene;
            *RecordingHost::Address<float>(w, 3) = 10.5f;
            *RecordingHost::Address<float>(w, 5) = 20.5f;
        };
        hall = world.Room(kHallScene);
        // Each instance goes to the front of its pool: the first listed ends in front.
        for (auto it = instances.rbegin(); it != instances.rend(); ++it)
        {
            const int scene = *it;
            CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().AddDuplicateScene(kSceneType,
                                                                                   static_cast<DWORD>(scene));
            world.Room(scene);
        }
        mng = CCompetitionMng::CreateCompetitionMng();
        mng->SetState(0);
    }
    ~CompetitionWorld()
    {
        CCompetitionMng::DestoryCompetitionMng();
        CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().Clear();
    }
    CompetitionWorld(const CompetitionWorld&) = delete;
    CompetitionWorld& operator=(const CompetitionWorld&) = delete;

    // A living idle player of the level in the hall scene.
    CKVPlayer* Player(int net, int global, int level = 30)
    {
        CKVPlayer* player = world.Player(net, global, hall);
        player->SetInt(3, level);
        player->SetName((u"P" + std::u16string(1, static_cast<char16_t>(u'a' + net % 26))).c_str());
        return player;
    }
    // A player that has entered the hall; its record.
    CCompetitionMng::CCompetitionPlayerInfo* Competitor(int net, int global, int level = 30)
    {
        CKVPlayer* player = Player(net, global, level);
        EXPECT_EQ(mng->EnterCamping(player), 0);
        return mng->FindPlayer(mng->GetPlayerIDByKVID(player->ID()));
    }
    // The room request bytes: type, levels, seats, teams, model and the name.
    static std::vector<uint8_t> Request(int type, int high, int low, int seats, int teams, int model,
                                        const std::u16string& name)
    {
        const uint32_t a = static_cast<uint32_t>(type) | static_cast<uint32_t>(high) << 8 |
                           static_cast<uint32_t>(low) << 16 | static_cast<uint32_t>(seats) << 24;
        const uint32_t b =
            static_cast<uint32_t>(teams) | static_cast<uint32_t>(name.size()) << 4 | static_cast<uint32_t>(model) << 9;
        std::vector<uint8_t> out(8);
        std::memcpy(out.data(), &a, 4);
        std::memcpy(out.data() + 4, &b, 4);
        for (char16_t c : name)
        {
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        out.resize(std::max<size_t>(out.size(), 24), 0);
        return out;
    }
    // Creates a room for the competitor (state 2 with -1 and the request): its result.
    static int CreateRoomFor(CCompetitionMng::CCompetitionPlayerInfo* record, const std::vector<uint8_t>& request)
    {
        std::vector<uint8_t> param(4, 0xFF);
        param.insert(param.end(), request.begin(), request.end());
        CCompetitionMng::SStateParam p;
        p.pData = param.data();
        p.nSize = param.size();
        return record->ChangeState(competition::PCS_ROOM_WAIT, p);
    }
    static std::vector<uint8_t> DefaultRequest(int seats = 2)
    {
        return Request(kSceneType, 100, 10, seats, 2, 0, u"Arena");
    }
    // Both records seated in teams 0 and 1 of a new room and ready: the room starts.
    void StartMatch(CCompetitionMng::CCompetitionPlayerInfo* a, CCompetitionMng::CCompetitionPlayerInfo* b)
    {
        ASSERT_EQ(CreateRoomFor(a, DefaultRequest()), 0);
        ASSERT_EQ(b->ChangeState(competition::PCS_ROOM_WAIT, a->GetPlaceID()), 0);
        ASSERT_EQ(a->ChangeState(competition::PCS_SEATED, 0), 0);
        ASSERT_EQ(b->ChangeState(competition::PCS_SEATED, 1), 0);
        ASSERT_EQ(a->ChangeState(competition::PCS_READY, 0), 0);
        ASSERT_EQ(b->ChangeState(competition::PCS_READY, 0), 0);
    }
    // The packs of that ID sent to one net ID.
    std::vector<RecordingHost::ClientPack> PacksTo(WORD id, int net) const
    {
        std::vector<RecordingHost::ClientPack> out;
        for (const auto& pack : host.PacksOf(id))
            if (pack.netID == net) out.push_back(pack);
        return out;
    }

    FormulaParaGuard formulas;
    plat::TestClock m_clock;
    RecordingHost host;
    TestWorld world;
    CKVRoom* hall = nullptr;
    CCompetitionMng* mng = nullptr;

private:
    ScopedTableLoad<CCompetitionSceneData> m_table;
};
}  // namespace kvtest
