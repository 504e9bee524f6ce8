#include "rules/services/KVSaveSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/netfile/NetFileMng.h"
#include "base/netfile/OstraSystem.h"
#include "base/records/CharacterRecords.h"
#include "base/scene/OnlineServerScenes.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/PlayerSaveFileHeader.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace
{
// A player that remembers its day changes and can fail its block.
class SavePlayer : public CKVPlayer
{
public:
    int Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type) override
    {
        types.push_back(type);
        if (ar.IsStoring())
            ar << blockWord;
        else
            ar >> blockWord;
        return blockResult;
    }
    void OnDayChange(bool monday) override { dayChanges.push_back(monday ? 1 : 0); }

    int32_t blockWord = 0x0B0C;
    int blockResult = 1;
    std::vector<int> types;
    std::vector<int> dayChanges;
};

std::vector<uint8_t> FileBytes(const CBXMemoryFile& file)
{
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

bool HasText(kvtest::ErrorLogCapture& capture, const std::string& part)
{
    for (const std::string& text : capture.Texts())
        if (text.find(part) != std::string::npos) return true;
    return false;
}

class SaveSystem : public ::testing::Test
{
protected:
    SaveSystem()
    {
        CORE_Init();
        m_zoneGuard.Set("UTC");
        clock.SetTime(1700000000);  // Tuesday 14 November 2023
        room = world.Room(500);
        central.GetKVOperatorMng()->LoadScene(500);
        player = world.List(new SavePlayer);
        player->SetIDNet(9);
        player->SetIDGlobal(88);
        player->SetIDUser(77);
        player->SetActorCRID(4321);
        player->SetLoadFile(1);
        player->SetPlayerFileValid(1);
        player->SetLoadPlayerDataFlag(1);
        player->SetInt(1, 500);
        SGSSaveInfo& save = player->GetGSSaveInfo();
        save.nBackSceneID = 500;
        save.fBackX = 3.0f;
        save.fBackY = 4.0f;
        central.answers[KV_MSG_PERSON_POS] = [](const std::vector<int>& w)
        {
            *kvtest::RecordingHost::Address<int>(w, 1) = 1;
            *kvtest::RecordingHost::Address<float>(w, 3) = 10.0f;
            *kvtest::RecordingHost::Address<float>(w, 5) = 20.0f;
        };
    }

    HRESULT Save(CKVPlayer* who, CBXMemoryFile& file, ENUM_LOAD_FILE_TYPE type, int force = 0)
    {
        EXPECT_EQ(file.Create(1024, 1024), S_OK);
        CBXArchive ar(&file, CBXArchive::store);
        const HRESULT result = system.SavePlayerFile(who, ar, type, force);
        ar.Close();
        return result;
    }
    std::vector<uint8_t> SavedBytes(ENUM_LOAD_FILE_TYPE type = LOAD_FILE_TYPE_LOGON)
    {
        CBXMemoryFile file;
        EXPECT_EQ(Save(player, file, type), S_OK);
        return FileBytes(file);
    }
    HRESULT Load(CKVPlayer* who, const std::vector<uint8_t>& bytes, int& error, ENUM_LOAD_FILE_TYPE type,
                 int noRedirect = 0)
    {
        CBXMemoryFile file;
        file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
        CBXArchive ar(&file, CBXArchive::load);
        return system.LoadPlayerFile(who, ar, error, type, &extra, noRedirect);
    }

    plat::TestClock clock;
    kvtest::FormulaParaGuard guard;
    kvtest::ErrorLogCapture capture;
    kvtest::RecordingHost central;
    kvtest::TestWorld world;
    CKVSaveSystem system;
    CKVRoom* room = nullptr;
    SavePlayer* player = nullptr;
    SEnterGameExtraInfo extra;
    kvtest::TimeZoneGuard m_zoneGuard;
};
}  // namespace

TEST_F(SaveSystem, OneInstanceIsTheGlobalOne)
{
    ASSERT_NE(CKVSaveSystem::m_pKVSaveSystem, nullptr);
    EXPECT_NE(CKVSaveSystem::m_pKVSaveSystem, &system);
}

TEST_F(SaveSystem, SaveWritesVersionHeaderAndBlock)
{
    player->SetInt(3, 12);
    player->SetInt(157, 31);
    player->SetExpEx(KVD_GetExpByLevel(12) + 5);
    player->SetPrestige(12.5);
    const std::vector<uint8_t> bytes = SavedBytes();
    ASSERT_EQ(bytes.size(), 4u + SPlayerSaveFileHeader::STORED_SIZE + 4u);
    uint32_t version = 0;
    std::memcpy(&version, bytes.data(), 4);
    EXPECT_EQ(version, 1005u);
    SPlayerSaveFileHeader h;
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data() + 4, SPlayerSaveFileHeader::STORED_SIZE);
    CBXArchive ar(&file, CBXArchive::load);
    h.Read(ar);
    EXPECT_EQ(h.tSaveTime, 1700000000);
    EXPECT_EQ(h.nUserID, 77);
    EXPECT_EQ(h.nGlobalID, 88);
    EXPECT_EQ(h.dwSceneID, 500u);
    EXPECT_EQ(h.fX, 10.0f);
    EXPECT_EQ(h.fY, 20.0f);
    EXPECT_EQ(h.dwStrength, 31u);
    EXPECT_EQ(h.n64ExpInLevel, 5);
    EXPECT_EQ(h.n64LevelWidth, KVD_GetExpByLevel(13) - KVD_GetExpByLevel(12));
    EXPECT_EQ(h.dPrestige, 12.5);
    EXPECT_THAT(player->types, ElementsAre(LOAD_FILE_TYPE_LOGON));
    EXPECT_EQ(player->GetGSSaveInfo().nSceneID, 500);
}

TEST_F(SaveSystem, SavedPositionByTypeSceneAndStatus)
{
    const struct
    {
        ENUM_LOAD_FILE_TYPE type;
        int scene;
        uint8_t status;
        uint32_t savedScene;
        float x;
        int cachedScene;
    } cases[] = {
        {LOAD_FILE_TYPE_LOGON, 500, 0, 500, 10.0f, 500},         // where the player stands
        {LOAD_FILE_TYPE_OTHER_SERVER, 1000, 0, 500, 3.0f, 500},  // an instance: the backup point
        {LOAD_FILE_TYPE_LOGON, 500, 0x08, 500, 3.0f, 500},       // status bit 3: the backup point
        {LOAD_FILE_TYPE_BY_NAME, 1200, 0, 1100, 1.0f, -1},       // cached values kept, then cleared
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        player->SetInt(1, c.scene);
        player->SetCharacterStatus(c.status);
        SGSSaveInfo& save = player->GetGSSaveInfo();
        save.nSceneID = 1100;
        save.fX = 1.0f;
        CBXMemoryFile file;
        ASSERT_EQ(Save(player, file, c.type), S_OK);
        uint32_t scene = 0;
        float x = 0.0f;
        std::memcpy(&scene, file.GetBuffer() + 4 + 20, 4);
        std::memcpy(&x, file.GetBuffer() + 4 + 24, 4);
        EXPECT_EQ(scene, c.savedScene);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(save.nSceneID, c.cachedScene);
    }
}

TEST_F(SaveSystem, SaveRefusesBadFilesAndUnloadedData)
{
    CBXMemoryFile file;
    player->SetPlayerFileValid(0);
    EXPECT_EQ(Save(player, file, LOAD_FILE_TYPE_LOGON), E_FAIL);
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_TRUE(HasText(capture, "这就是副石的BUG，角色文档将要写还了？"));
    EXPECT_TRUE(HasText(capture, "已经读过盘了，但读盘失败（文档损坏？？）"));
    EXPECT_TRUE(HasText(capture, "出错角色为:"));
    player->SetLoadFile(0);
    EXPECT_EQ(Save(player, file, LOAD_FILE_TYPE_LOGON), E_FAIL);
    EXPECT_TRUE(HasText(capture, "还没有存盘就要写盘？？？？"));
    EXPECT_EQ(Save(player, file, LOAD_FILE_TYPE_LOGON, 1), S_OK);  // forced
    EXPECT_GT(file.GetLength(), 0);

    player->SetLoadPlayerDataFlag(0);
    EXPECT_EQ(Save(player, file, LOAD_FILE_TYPE_LOGON, 1), E_FAIL);
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_TRUE(HasText(capture, "此角色存档在未加载就已经续存了!"));

    player->SetLoadPlayerDataFlag(1);
    player->SetLoadFile(1);
    player->SetPlayerFileValid(1);
    player->blockResult = 0;
    EXPECT_EQ(Save(player, file, LOAD_FILE_TYPE_LOGON), E_FAIL);
    player->blockResult = 1;
    player->GetGSSaveInfo().nBackSceneID = 0;
    EXPECT_EQ(Save(player, file, LOAD_FILE_TYPE_LOGON), S_OK);
    EXPECT_TRUE(HasText(capture, "此角色存档被初始化了!"));
}

TEST_F(SaveSystem, ByNameLoadRestoresWhatWasSaved)
{
    player->SetInt(3, 12);
    const int attrs[] = {137, 211, 215, 157, 160, 159, 158, 164, 172, 156, 169, 136, 176, 135, 177, 50, 178, 182};
    for (int a : attrs) player->SetInt(a, a * 3);
    player->SetInt(175, 40);
    player->SetInt(200, 1);
    player->SetInt(216, 90000);
    player->SetExpEx(KVD_GetExpByLevel(12) + 7);
    player->SetDebtExp(99);
    player->SetPrestige(-7.25);
    player->RestoreSinValue(-3);
    player->SetSkillActiveState(0x55);
    player->SetStimulationBurstTime(321);
    player->GetPKData().fPKValue = 16.0f;
    player->GetPKData().fBlueNameTime = 2.0f;
    player->SetFloat(4, 3.0f);
    player->SetFloat(51, 9.0f);
    player->blockWord = 0x5A5A;
    const std::vector<uint8_t> bytes = SavedBytes();

    auto* other = world.List(new SavePlayer);
    int error = 0;
    ASSERT_EQ(Load(other, bytes, error, LOAD_FILE_TYPE_BY_NAME), S_OK);
    EXPECT_EQ(other->IDUser(), 77u);
    EXPECT_EQ(other->IDGlobal(), 88);
    for (int a : attrs) EXPECT_EQ(other->GetInt(a), a * 3) << a;
    EXPECT_EQ(other->GetInt(3), 12);
    EXPECT_EQ(other->GetInt(175), 40);
    EXPECT_EQ(other->GetInt(200), 1);
    EXPECT_EQ(other->GetInt(216), 86400);
    EXPECT_EQ(other->GetExp(), KVD_GetExpByLevel(12) + 7);
    EXPECT_EQ(other->GetDebtExp(), 99);
    EXPECT_EQ(other->GetPrestige(), -7.25);
    EXPECT_EQ(other->GetSinValue(), -3);
    EXPECT_EQ(other->GetSkillActiveState(), 0x55u);
    EXPECT_EQ(other->GetStimulationBurstTime(), 321);
    EXPECT_EQ(other->GetPKData().fPKValue, 16.0f);
    EXPECT_EQ(other->GetPKData().fBlueNameTime, 2.0f);
    EXPECT_EQ(other->GetFloat(4), 3.0f);  // by name: pools as stored
    EXPECT_EQ(other->GetFloat(51), 9.0f);
    EXPECT_EQ(other->GetLastSaveFileTime(), 1700000000);
    EXPECT_EQ(other->blockWord, 0x5A5A);
    EXPECT_THAT(other->types, ElementsAre(LOAD_FILE_TYPE_BY_NAME));
    EXPECT_EQ(other->IsLoadPlayerData(), 1);
    EXPECT_EQ(other->GetGSSaveInfo().nSceneID, 500);
    EXPECT_TRUE(central.Sent(KV_MSG_SAVE_FILE_LOADED).empty());
    EXPECT_TRUE(central.clientPacks.empty());
}

TEST_F(SaveSystem, PrestigeLoadsWithinTheIntRangeAndNonFiniteAsZero)
{
    const struct
    {
        double saved, loaded;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), 0.0},
        {-std::numeric_limits<double>::infinity(), 0.0},
        {1e20, 2147483647.0},
        {-1e20, -2147483648.0},
        {3.5, 3.5},
    };
    for (const auto& c : cases)
    {
        player->SetPrestige(c.saved);
        const std::vector<uint8_t> bytes = SavedBytes();
        auto* other = world.List(new SavePlayer);
        int error = 0;
        ASSERT_EQ(Load(other, bytes, error, LOAD_FILE_TYPE_BY_NAME), S_OK) << c.saved;
        EXPECT_EQ(other->GetPrestige(), c.loaded) << c.saved;
    }
}

TEST_F(SaveSystem, LogonLoadTellsHostAndClientInOrder)
{
    player->GetGSSaveInfo().nBackSceneID = -1;
    player->SetInt(137, 99);  // no profession: the derived attributes stay
    player->SetInt(169, 6);
    player->SetInt(156, 7);
    const std::vector<uint8_t> bytes = SavedBytes();
    central.answers[KV_MSG_RESURRECT_POINT] = [](const std::vector<int>& w)
    {
        *kvtest::RecordingHost::Address<int>(w, 2) = 1;
        *kvtest::RecordingHost::Address<float>(w, 4) = 41.0f;
        *kvtest::RecordingHost::Address<float>(w, 6) = 42.0f;
    };
    central.messages.clear();
    int error = 0;
    ASSERT_EQ(Load(player, bytes, error, LOAD_FILE_TYPE_OTHER_SERVER), S_OK);
    std::vector<int> ids;
    for (const auto& m : central.messages) ids.push_back(m.id);
    EXPECT_THAT(ids, ElementsAre(1047, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1042));
    const auto point = central.Sent(KV_MSG_RESURRECT_POINT);
    EXPECT_EQ(point[0].words.size(), 8u);
    EXPECT_EQ(point[0].words[0], 500);
    EXPECT_EQ(point[0].target, 9);
    std::vector<int> props;
    for (const auto& m : central.Sent(1011)) props.push_back(m.words[0]);
    EXPECT_THAT(props, ElementsAre(119, 121, 123, 125, 131, 132, 4, 5, 103));
    EXPECT_EQ(central.Sent(1011)[0].words[1], 4321);
    EXPECT_THAT(central.Sent(KV_MSG_SAVE_FILE_LOADED)[0].words, ElementsAre(player->ID()));
    EXPECT_EQ(player->GetGSSaveInfo().nBackSceneID, 500);
    EXPECT_EQ(player->GetGSSaveInfo().fBackX, 41.0f);
    EXPECT_TRUE(HasText(capture, "角色的复活点场景值非法"));

    ASSERT_EQ(central.clientPacks.size(), 2u);
    const std::vector<uint8_t>& back = central.clientPacks[0].bytes;
    ASSERT_EQ(back.size(), 10u + 12u);
    uint16_t head[5];
    std::memcpy(head, back.data(), 10);
    EXPECT_THAT(head, ElementsAre(22, KV_PACK_BACKUP_POINT, 1, 1, 0xFFFF));
    float x = 0.0f;
    std::memcpy(&x, back.data() + 14, 4);
    EXPECT_EQ(x, 41.0f);
    const std::vector<uint8_t>& attrs = central.clientPacks[1].bytes;
    ASSERT_EQ(attrs.size(), 18u);
    std::memcpy(head, attrs.data(), 10);
    EXPECT_THAT(head, ElementsAre(18, KV_PACK_SAVE_ATTRS, 0xFFFF, 0xFFFF, 0xFFFF));
    uint32_t values[2];
    std::memcpy(values, attrs.data() + 10, 8);
    EXPECT_THAT(values, ElementsAre(6u, 7u));
}

TEST_F(SaveSystem, LoadErrors)
{
    const std::vector<uint8_t> bytes = SavedBytes();
    int error = 0;
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    {
        CBXArchive ar(&file, CBXArchive::load);
        EXPECT_EQ(system.LoadPlayerFile(nullptr, ar, error, LOAD_FILE_TYPE_LOGON, &extra, 0), E_FAIL);
        EXPECT_EQ(error, KV_LOAD_ERR_NO_PLAYER);
    }
    auto* stranger = world.List(new SavePlayer);
    stranger->SetIDUser(77);
    stranger->SetIDGlobal(89);
    EXPECT_EQ(Load(stranger, bytes, error, LOAD_FILE_TYPE_OTHER_SERVER), E_FAIL);
    EXPECT_EQ(error, KV_LOAD_ERR_IDENTITY);
    EXPECT_TRUE(HasText(capture, "与存盘文件中的"));

    // A logon without its record is refused before the entry check.
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    {
        CBXArchive ar(&file, CBXArchive::load);
        error = 0;
        EXPECT_EQ(system.LoadPlayerFile(player, ar, error, LOAD_FILE_TYPE_LOGON, nullptr, 0), E_FAIL);
        EXPECT_EQ(error, KV_LOAD_ERR_ENTRY);
    }

    player->blockResult = 3;
    EXPECT_EQ(Load(player, bytes, error, LOAD_FILE_TYPE_OTHER_SERVER), E_FAIL);
    EXPECT_EQ(error, KV_LOAD_ERR_PLAYER_BLOCK);
    EXPECT_TRUE(HasText(capture, "读取角色文件严重错误!角色被强制踢出！错误号<3>"));
}

TEST_F(SaveSystem, EveryPrefixOfAFileFailsCleanly)
{
    const std::vector<uint8_t> bytes = SavedBytes();
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        SavePlayer fresh;
        SavePlayer* other = &fresh;
        other->SetIDUser(77);
        other->SetIDGlobal(88);
        int error = 0;
        EXPECT_EQ(Load(other, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)), error,
                       LOAD_FILE_TYPE_OTHER_SERVER),
                  E_FAIL)
            << n;
        EXPECT_EQ(error, KV_LOAD_ERR_PLAYER_BLOCK) << n;
        EXPECT_EQ(other->IsLoadPlayerData(), 0);
    }
}

TEST_F(SaveSystem, FileWithoutHeaderRestoresScenePositionAndBlock)
{
    std::vector<uint8_t> bytes = {0xE9, 0x03, 0, 0, 0xF4, 0x01, 0, 0};  // 1001, scene 500
    const float xy[2] = {5.0f, 6.0f};
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(xy), reinterpret_cast<const uint8_t*>(xy) + 8);
    bytes.insert(bytes.end(), {0x21, 0, 0, 0});
    auto* other = world.List(new SavePlayer);
    other->SetInt(3, 4);
    other->SetLastSaveFileTime(5);
    int error = 0;
    ASSERT_EQ(Load(other, bytes, error, LOAD_FILE_TYPE_LOGON), S_OK);
    EXPECT_EQ(other->GetGSSaveInfo().nSceneID, 500);
    EXPECT_EQ(other->GetGSSaveInfo().fY, 6.0f);
    EXPECT_EQ(other->blockWord, 0x21);
    EXPECT_EQ(other->GetInt(3), 4);
    EXPECT_EQ(other->GetLastSaveFileTime(), 5);
    EXPECT_TRUE(other->dayChanges.empty());
}

TEST_F(SaveSystem, PoolsAreHeldToTheirLimitsUnlessLoadedByName)
{
    const struct
    {
        float stored, maximum;
        ENUM_LOAD_FILE_TYPE type;
        float expected;
    } cases[] = {
        {0.00005f, 500.0f, LOAD_FILE_TYPE_OTHER_SERVER, 0.0f}, {3.0f, 500.0f, LOAD_FILE_TYPE_OTHER_SERVER, 10.0f},
        {3.0f, 8.0f, LOAD_FILE_TYPE_OTHER_SERVER, 8.0f},       {900.0f, 500.0f, LOAD_FILE_TYPE_OTHER_SERVER, 500.0f},
        {3.0f, 500.0f, LOAD_FILE_TYPE_BY_NAME, 3.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        player->SetFloat(4, c.stored);
        player->SetFloat(6, c.stored);
        player->SetInt(137, 99);  // no profession: the maxima below stay
        const std::vector<uint8_t> bytes = SavedBytes();
        auto* other = world.List(new SavePlayer);
        other->SetIDUser(77);
        other->SetIDGlobal(88);
        other->SetFloat(5, c.maximum - 1.0f);
        other->SetFloat(70, 1.0f);
        other->SetFloat(7, c.maximum);
        other->SetFloat(71, 0.0f);
        int error = 0;
        ASSERT_EQ(Load(other, bytes, error, c.type), S_OK);
        EXPECT_EQ(other->GetFloat(4), c.expected);
        if (c.stored > 0.001f)
        {
            EXPECT_EQ(other->GetFloat(6), c.expected);
        }
    }
}

TEST_F(SaveSystem, DayChangeByLocalCalendarDate)
{
    const struct
    {
        time_t saved, now;
        std::vector<int> calls;
    } cases[] = {
        {1699920000, 1700000000, {}},          // Tuesday 00:00 to 22:13: same day
        {1699833600, 1700000000, {0}},         // Monday to Tuesday
        {1699833600 - 3600, 1699833600, {1}},  // Sunday 23:00 to Monday 00:00
        {1700000000 + 86400, 1700000000, {}},  // saved in the future
    };
    for (const auto& c : cases)
    {
        clock.SetTime(c.saved);
        const std::vector<uint8_t> bytes = SavedBytes();
        clock.SetTime(c.now);
        auto* other = world.List(new SavePlayer);
        int error = 0;
        ASSERT_EQ(Load(other, bytes, error, LOAD_FILE_TYPE_BY_NAME), S_OK);
        EXPECT_EQ(other->dayChanges, c.calls) << c.saved;
    }
}

TEST_F(SaveSystem, EntrySceneOutcomes)
{
    world.Room(800);
    central.GetKVOperatorMng()->LoadScene(800);  // listed, not yet created
    gFormulaParaSet.CenterCitySceneID_Wei = 500;
    gFormulaParaSet.CenterCitySceneID_Shu = 700;  // not on this server
    COnlineServerScenes servers;
    servers.InserServerScenes(3, 650);
    int answerFound = 1;
    central.answers[KV_MSG_RESURRECT_POINT] = [&answerFound](const std::vector<int>& w)
    {
        *kvtest::RecordingHost::Address<int>(w, 2) = answerFound;
        *kvtest::RecordingHost::Address<float>(w, 4) = 41.0f;
        *kvtest::RecordingHost::Address<float>(w, 6) = 42.0f;
    };
    const struct
    {
        uint32_t scene;
        uint16_t extraScene;  // 0: the logon record names none
        uint32_t nation;
        int noRedirect;
        int found;
        int optimize;
        int result;
        uint32_t endScene;
        float x;
        std::vector<WORD> messages;
    } cases[] = {
        {500, 0, 0, 0, 1, 0, 1, 500, 1.0f, {}},        // hosted here
        {42, 500, 0, 0, 1, 0, 1, 500, 1.0f, {}},       // the logon record's scene
        {650, 0, 0, 0, 1, 0, 0, 650, 1.0f, {1068}},    // on another server
        {600, 0, 1, 0, 1, 0, 0, 600, 1.0f, {1068}},    // the nation's city elsewhere
        {600, 0, 0, 1, 1, 0, 1, 500, 41.0f, {1047}},   // the nation's city here
        {600, 0, 0, 1, 0, 0, 1, 500, 200.0f, {1047}},  // ... without a point
        {650, 0, 0, 0, 1, 1, 0, 650, 1.0f, {1068}},    // not listed: nothing created
        {600, 0, 5, 1, 1, 0, -1, 600, 1.0f, {}},       // nowhere
        {800, 0, 0, 0, 1, 1, 1, 800, 1.0f, {1109}},    // created on demand
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        central.messages.clear();
        answerFound = c.found;
        gFormulaParaSet.Optimize.OptimizeSwitch = c.optimize;
        SPlayerSaveFileHeader header;
        header.dwSceneID = c.scene;
        header.fX = 1.0f;
        header.dwNation = c.nation;
        SEnterGameExtraInfo logon;
        auto* bytes = reinterpret_cast<uint8_t*>(&logon);
        if (c.extraScene)
        {
            bytes[157] |= 0x10;
            std::memcpy(bytes + 151, &c.extraScene, 2);
        }
        EXPECT_EQ(system.CheckResurrectScene(player, &header, &logon, c.noRedirect), c.result);
        EXPECT_EQ(header.dwSceneID, c.endScene);
        EXPECT_EQ(header.fX, c.x);
        if (c.x != 1.0f)
        {
            EXPECT_EQ(header.dwBackSceneID, c.endScene);
            EXPECT_EQ(header.fBackY, c.x == 200.0f ? 200.0f : 42.0f);
        }
        std::vector<WORD> ids;
        for (const auto& m : central.messages)
            if (m.id != KV_MSG_PERSON_POS) ids.push_back(m.id);
        EXPECT_EQ(ids, c.messages);
        for (const auto& m : central.Sent(KV_MSG_LOGON_ELSEWHERE))
        {
            ASSERT_EQ(m.words.size(), 4u);
            EXPECT_EQ(m.words[0], c.nation == 1 ? 700 : 650);
            EXPECT_EQ(m.words[1], 9);
            EXPECT_EQ(kvtest::RecordingHost::Address<SEnterGameExtraInfo>(m.words, 2), &logon);
        }
        for (const auto& m : central.Sent(KV_MSG_SCENE_CREATING)) EXPECT_THAT(m.words, ElementsAre(800, 0, 0));
        if (c.extraScene)
        {
            EXPECT_EQ(player->GetInt(1), c.extraScene);
        }
    }
    EXPECT_EQ(central.GetKVOperatorMng()->GetSceneState(800), 2);
    EXPECT_TRUE(HasText(capture, "不能让您进去了"));
    EXPECT_EQ(system.CheckResurrectScene(nullptr, nullptr, nullptr, 0), -1);
}

namespace
{
// The save system over a packed-file store in the capture's folder, with a task worker.
class SaveStore : public SaveSystem
{
protected:
    void SetUp() override
    {
        capture.Dir().WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + capture.Dir().File("store") + "\r\n");
        ASSERT_EQ(InitOstraSystem(), 0);
        ASSERT_EQ(tasks.Build(0, 0), S_OK);
        InstallSaveSystemSteps();
    }
    void TearDown() override
    {
        tasks.Release();
        CloseOstraSystem();
        USER_Steps() = {};
    }
    // Runs one task on the worker and waits for its finish.
    void RunTask(PFN_SRV_ASYNC_RUN run, const void* data)
    {
        static const void* s_result;
        s_result = nullptr;
        SSrvAsyncTask task;
        task.bCritical = 1;
        task.pfnRun = run;
        task.pData = data;
        task.pfnFinish = [](const void* result) { s_result = result; };
        ASSERT_GE(tasks.PushTask(task, 1), 0);
        // The test clock is frozen: wait on the real one.
        for (int i = 0; i < 5000 && !s_result; ++i)
        {
            tasks.LogicFrame();
            if (!s_result) usleep(1000);
        }
        ASSERT_EQ(s_result, data);
    }
    std::string Stored(const char* name) { return capture.Dir().ReadFile(std::string("store/") + name); }

    CServerAsyncTaskManager tasks;
    static constexpr const char* kCha = "UserSave\\0\\77\\77_88_Cha.use";
    static constexpr const char* kFriends = "UserSave\\0\\77\\77_88_Friends.use";
};

std::string MemoryText(const CBXMemoryFile& file)
{
    const auto* data = reinterpret_cast<const char*>(file.GetBuffer());
    return data ? std::string(data, static_cast<size_t>(file.GetLength())) : std::string();
}
}  // namespace

TEST_F(SaveStore, FilesGoThroughTheWorkerAndComeBackUnchanged)
{
    SAsyncTaskSavePlayerPara save;
    ASSERT_EQ(save.chaFile.Create(1024, 1024), S_OK);
    ASSERT_EQ(save.friendsFile.Create(64, 64), S_OK);
    {
        CBXArchive ar(&save.chaFile, CBXArchive::store);
        ASSERT_EQ(USER_Steps().pfnSavePlayerFile(player, ar, 0, 0), S_OK);
        ar.Close();
    }
    save.friendsFile.Write("friends", 7);
    std::strcpy(save.szChaFileName, kCha);
    std::strcpy(save.szFriendsFileName, kFriends);
    save.bHasChange = 1;
    RunTask(USER_Steps().pfnSaveRun, &save);
    EXPECT_EQ(save.bHasChange, 1);
    const std::string chaBytes = MemoryText(save.chaFile);
    EXPECT_EQ(Stored("UserSave/0/77/77_88_Cha.use"), chaBytes);
    EXPECT_EQ(Stored("UserSave/0/77/77_88_Friends.use"), "friends");

    SLogonEntry entry;
    entry.pPara = new SLogonPara;
    ASSERT_EQ(entry.pPara->chaFile.Create(4096, 4096), S_OK);
    ASSERT_EQ(entry.pPara->friendsFile.Create(4096, 4096), S_OK);
    entry.pPara->info.SetSaveFileName(kCha);
    entry.pPara->info.SetSaveFriendListFileName(kFriends);
    RunTask(USER_Steps().pfnLoadRun, &entry);
    EXPECT_GE(entry.pPara->lResult, 0);
    EXPECT_EQ(MemoryText(entry.pPara->chaFile), chaBytes);
    EXPECT_EQ(MemoryText(entry.pPara->friendsFile), "friends");

    auto* other = world.List(new SavePlayer);
    int error = 0;
    CBXArchive ar(&entry.pPara->chaFile, CBXArchive::load);
    EXPECT_EQ(USER_Steps().pfnLoadPlayerFile(other, ar, error, LOAD_FILE_TYPE_BY_NAME, nullptr, 0), S_OK);
    EXPECT_EQ(other->IDGlobal(), 88);
}

TEST_F(SaveStore, TaskFailuresAreReported)
{
    SAsyncTaskSavePlayerPara save;
    ASSERT_EQ(save.chaFile.Create(64, 64), S_OK);
    save.chaFile.Write("0123456789", 10);
    std::strcpy(save.szChaFileName, "..\\outside.use");
    save.bHasChange = 1;
    EXPECT_EQ(SavePlayerFilesTask(&save), nullptr);
    EXPECT_TRUE(HasText(capture, "保存角色文件失败<..\\outside.use>"));
    EXPECT_TRUE(HasText(capture, "保存好友文件时发现试图写入0字节"));

    std::strcpy(save.szChaFileName, "Short.use");
    EXPECT_EQ(SavePlayerFilesTask(&save), save.change);
    SLogonPara para;
    ASSERT_EQ(para.chaFile.Create(64, 64), S_OK);
    para.info.SetSaveFileName("Short.use");
    para.info.SetIDGlobal(88);
    SLogonEntry entry;
    entry.pPara = &para;
    LoadPlayerFilesTask(&entry);
    entry.pPara = nullptr;
    EXPECT_EQ(para.lResult, E_FAIL);
    EXPECT_TRUE(HasText(capture, "读到尺寸过小的非法角色文件'Short.use'; GlobleID=88! 自动放弃读档 "));

    SLogonPara missing;
    ASSERT_EQ(missing.chaFile.Create(64, 64), S_OK);
    missing.info.SetSaveFileName("Missing.use");
    entry.pPara = &missing;
    LoadPlayerFilesTask(&entry);
    entry.pPara = nullptr;
    EXPECT_LT(missing.lResult, 0);
    EXPECT_TRUE(HasText(capture, "角色文件没有找到<Missing.use>"));
}

TEST_F(SaveStore, OfflineMessagesAppendAndLoadOnce)
{
    const char* name = "store/UserSave/0/77/77_88_Msg.use";
    EXPECT_EQ(system.LoadOfflineMsg(88, 77, std::vector<char>(16).data(), 16), 0);
    EXPECT_GE(system.SaveOfflineMsg(88, 77, "abc", 3), 0);
    EXPECT_GE(system.SaveOfflineMsg(88, 77, "hello", 5), 0);
    const std::string two = std::string("\x03\0\0\0abc\x05\0\0\0hello", 16);
    EXPECT_EQ(capture.Dir().ReadFile(name), two);
    EXPECT_EQ(system.GetOfflineMsgSize(88, 77), 16);
    EXPECT_TRUE(capture.Dir().Exists(name));
    char buffer[32] = {};
    EXPECT_EQ(system.LoadOfflineMsg(88, 77, buffer, sizeof(buffer)), 16);
    EXPECT_EQ(std::string(buffer, 16), two);
    EXPECT_FALSE(capture.Dir().Exists(name));
    EXPECT_EQ(system.GetOfflineMsgSize(88, 77), 0);

    const struct
    {
        int global, user;
        const void* data;
        int length;
    } refused[] = {{88, 77, nullptr, 3}, {88, 77, "x", 0}, {-1, 77, "x", 1}, {88, -1, "x", 1}};
    for (const auto& r : refused) EXPECT_EQ(system.SaveOfflineMsg(r.global, r.user, r.data, r.length), E_FAIL);
    EXPECT_FALSE(capture.Dir().Exists(name));
    EXPECT_EQ(system.LoadOfflineMsg(-1, 77, buffer, sizeof(buffer)), 0);
}

TEST_F(SaveStore, OfflineMessagesThatDoNotFitWaitForTheNextLoad)
{
    const char* name = "store/UserSave/0/77/77_88_Msg.use";
    const std::string first = std::string("\x03\0\0\0abc", 7);
    const std::string second = std::string("\x05\0\0\0hello", 9);
    char buffer[16] = {};
    const struct
    {
        std::string file;
        int size;
        int copied;
        std::string left;  // empty: deleted
    } cases[] = {
        {first + second, 10, 7, second},                       // whole records only; the rest stays
        {first + second, 5, 5, ""},                            // not even the first fits: cut and deleted
        {first + std::string("\x64\0\0\0xy", 6), 16, 13, ""},  // a broken record walk: as read, deleted
        {first + std::string("\x01\0", 2), 16, 9, ""},         // a torn length word
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        capture.Dir().WriteFile(name, c.file);
        EXPECT_EQ(system.LoadOfflineMsg(88, 77, buffer, c.size), c.copied);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.copied)), c.file.substr(0, static_cast<size_t>(c.copied)));
        if (c.left.empty())
        {
            EXPECT_FALSE(capture.Dir().Exists(name));
        }
        else
        {
            EXPECT_EQ(capture.Dir().ReadFile(name), c.left);
        }
    }
}
