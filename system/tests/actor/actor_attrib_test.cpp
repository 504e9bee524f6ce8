#include "system/actor/ActorAttrib.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
constexpr uint32_t kActorNone = 0xFFFFFFFFu;

kvtest::Bytes ActorTypeName(const std::string& name)
{
    kvtest::Bytes b;
    b.str(name).fill(0, 128 - name.size());
    return b;
}

// Fields 1 to 7 of a version-34 file.
kvtest::Bytes ActorHead(const std::string& typeName, int32_t meshTypes, uint8_t numMeshs, uint32_t flags = 0x01CC)
{
    kvtest::Bytes b;
    b.u32(34).u32(flags).raw(ActorTypeName(typeName).vec().data(), 128);
    b.i32(3).u32(kActorNone).i32(2).i32(0).u32(kActorNone).i32(meshTypes).u8(numMeshs);
    return b;
}

struct ActorTailCounts
{
    uint32_t loudspeakers = 0;
    uint32_t aniTypes = 0;
    uint32_t actions = 0;
    int32_t pairs = 0;
};

// Fields 9 to 30 with reset values; the counts as given, followed by as many values.
kvtest::Bytes ActorTail(const ActorTailCounts& c = {})
{
    kvtest::Bytes b;
    b.i32(1).u32(kActorNone).i32(1).u32(c.loudspeakers);
    if (c.loudspeakers <= 1024)
        for (uint32_t i = 0; i < c.loudspeakers; ++i) b.u32(500 + i);
    b.u8(0).f32(0.1767767f).f32(0.3535534f).i32(-1);
    b.u32(c.aniTypes);
    if (c.aniTypes <= 4096)
        for (uint32_t i = 0; i < c.aniTypes; ++i) b.i32(1);
    b.u32(c.actions);
    if (c.actions <= 2048)
        for (uint32_t i = 0; i < c.actions; ++i) b.u32(900 + i);
    b.f32(16.0f).f32(2.0f).f32(5.0f).f32(5.0f).f32(3.1415927f).u8(1).i32(0).i32(0).f32(-1.0f).i32(0).u32(kActorNone);
    b.u32(kActorNone)
        .u32(kActorNone)
        .u32(kActorNone)
        .u32(kActorNone)
        .i32(-1)
        .i32(-1)
        .i32(-1)
        .u32(kActorNone)
        .u32(kActorNone)
        .u32(kActorNone);
    b.i32(c.pairs);
    return b;
}

kvtest::Bytes ActorJoin(std::initializer_list<kvtest::Bytes> parts)
{
    kvtest::Bytes b;
    for (const kvtest::Bytes& p : parts) b.raw(p.vec().data(), p.vec().size());
    return b;
}

// The description's file bytes (what Save writes).
std::string ActorSaved(const SActorAttrib& a)
{
    kvtest::TempDir dir;
    EXPECT_EQ(a.Save(dir.File("a.act").c_str()), 1);
    return dir.ReadFile("a.act");
}

void ActorLoadBytes(SActorAttrib& a, const kvtest::Bytes& b)
{
    a.OnInitFromFileInMemory(b.vec().data(), static_cast<DWORD>(b.vec().size()));
}

const std::string kActorLoadError = "Error： 角色加载出错：ID = 7, filename = Ogre.INI";

SActorAttrib ActorNamed()
{
    SActorAttrib a;
    a.m_dwID = 7;
    std::snprintf(a.m_szFileName, sizeof(a.m_szFileName), "Ogre.INI");
    return a;
}
}  // namespace

TEST(ActorAttrib, ResetDescriptionSavesTheDocumentedFile)
{
    const SActorAttrib a;
    EXPECT_EQ(a.m_dwFlags, 0x01CCu);
    EXPECT_EQ(a.m_dwRegionMask, kActorNone);
    EXPECT_EQ(a.m_dwActorFigureID, kActorNone);
    EXPECT_EQ(a.m_nVisibleDistLevel, 1);
    EXPECT_FLOAT_EQ(a.m_fColumnRadius, 0.1767767f);
    EXPECT_FLOAT_EQ(a.m_fCircleRadius, 0.3535534f);
    EXPECT_EQ(a.m_Pedestal.m_byMoveMode, 1);
    EXPECT_FLOAT_EQ(a.m_Pedestal.m_fTurnSpeed, 3.1415927f);

    const kvtest::Bytes expected = ActorJoin({ActorHead("BLDHOUSE", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail()});
    const std::string saved = ActorSaved(a);
    ASSERT_EQ(saved.size(), 291u);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(saved.begin(), saved.end())), kvtest::Hex(expected));
}

TEST(ActorAttrib, SaveAndLoadGiveTheSameDescription)
{
    SActorAttrib a;
    a.m_nObjType = 1150;
    a.m_dwFlags = 0x4812;
    a.m_byNumMeshs = 3;
    a.SetMeshID(2, UNIT_MESHTYPE_OPAQUE, 41);
    a.SetMeshID(0, UNIT_MESHTYPE_EFFECT, 42);
    a.SetAniType(2, ANITYPE_TRESSPLAYER);
    a.SetActionID(1, 77);
    a.InsertLoudspeakerID(5);
    a.m_byNumForms = 2;
    a.SetFormID(0, 8);
    a.SetFormID(1, 9);
    a.SetDropMusicID(1, 66);
    a.m_fMaxBemusementTime = 1.0f;  // below the shortest pause: ordered when read
    a.m_fMinBemusementTime = 3.0f;
    a.m_Pedestal.m_fSpeed0 = 9.0f;  // only the second speed is stored
    a.m_Pedestal.m_fSpeed1 = 0.0f;  // read as 0.001
    a.m_fHeaderNameHeight = 2.5f;
    a.m_dwIdleSoundID = 12;
    a.m_arrBoneNameAndEffectID = {{"Bip01 Head", 3}, {"", 4}};

    kvtest::TempDir dir;
    ASSERT_EQ(a.Save(dir.File("s.act").c_str()), 1);
    const std::string bytes = dir.ReadFile("s.act");
    SActorAttrib b;
    b.OnInitFromFileInMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
    EXPECT_TRUE(b.IsLoaded());

    SActorAttrib want = a;
    want.m_fMaxBemusementTime = 3.0f;
    want.m_Pedestal.m_fSpeed0 = want.m_Pedestal.m_fSpeed1 = 0.001f;
    EXPECT_EQ(ActorSaved(b), ActorSaved(want));
    EXPECT_EQ(b.m_arrBoneNameAndEffectID, a.m_arrBoneNameAndEffectID);
    EXPECT_EQ(b.GetMeshID(2, 0), 41u);
    EXPECT_EQ(b.GetDropMusicID(0), 0u);
    EXPECT_TRUE(b.IsHaveTressEffectTypeAni());
    EXPECT_FLOAT_EQ(b.m_Pedestal.m_fSpeed0, 0.001f);
}

// Oversized counts are replaced; the file goes on being read at the next field.
TEST(ActorAttrib, OversizedCountsAreReplaced)
{
    struct Case
    {
        const char* what;
        kvtest::Bytes file;
        size_t mesh0, mesh1, loudspeakers, actions, pairs;
    };
    const Case cases[] = {
        {"mesh arrays",
         ActorJoin({ActorHead("MONSTER", 2, 1), kvtest::Bytes().u32(1).u32(7).u32(0), ActorTail({2, 0, 1})}), 1, 0, 2,
         1, 0},
        {"256 meshes", ActorJoin({ActorHead("MONSTER", 2, 1), kvtest::Bytes().u32(256), ActorTail({1})}), 0, 0, 1, 0,
         0},
        {"1025 loudspeakers",
         ActorJoin({ActorHead("MONSTER", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail({1025, 0, 2})}), 0, 0, 0, 2,
         0},
        {"2049 actions",
         ActorJoin({ActorHead("MONSTER", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail({0, 0, 2049})}), 0, 0, 0, 0,
         0},
        {"257 pairs", ActorJoin({ActorHead("MONSTER", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail({0, 0, 0, 257})}),
         0, 0, 0, 0, 0},
        {"negative pairs",
         ActorJoin({ActorHead("MONSTER", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail({0, 0, 0, -1})}), 0, 0, 0, 0,
         0},
    };
    for (const Case& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        SActorAttrib a = ActorNamed();
        a.m_arrBoneNameAndEffectID = {{"old", 1}};
        ActorLoadBytes(a, c.file);
        EXPECT_EQ(a.m_nObjType, 1100) << c.what;
        EXPECT_EQ(a.m_arrMeshID[0].size(), c.mesh0) << c.what;
        EXPECT_EQ(a.m_arrMeshID[1].size(), c.mesh1) << c.what;
        EXPECT_EQ(a.m_arrLoudspeakerID.size(), c.loudspeakers) << c.what;
        EXPECT_EQ(a.m_arrActionID.size(), c.actions) << c.what;
        EXPECT_EQ(a.m_arrBoneNameAndEffectID.size(), c.pairs) << c.what;
        EXPECT_EQ(a.m_dwActorFigureID, kActorNone) << c.what;
        EXPECT_EQ(a.m_nShoesSoundType, -1) << c.what;
        EXPECT_TRUE(capture.Texts().empty()) << c.what;
    }
}

// A file with three mesh types stops after its first fields; a file cut anywhere, or whose
// counts run past its bytes, is reported and leaves the description reset.
TEST(ActorAttrib, RefusedAndTruncatedFilesAreReported)
{
    const std::string reset = ActorSaved(SActorAttrib());
    {
        kvtest::ErrorLogCapture capture;
        SActorAttrib a = ActorNamed();
        a.m_nShoesSoundType = 4;
        ActorLoadBytes(a, ActorJoin({ActorHead("TANK", 3, 2), ActorTail()}));
        EXPECT_THAT(capture.Texts(), testing::ElementsAre(kActorLoadError));
        EXPECT_EQ(a.m_nObjType, 1200);
        EXPECT_EQ(a.m_nShoesSoundType, 4);  // not reached
        EXPECT_TRUE(a.IsLoaded());
    }

    const kvtest::Bytes full =
        ActorJoin({ActorHead("MONSTER", 2, 1), kvtest::Bytes().u32(1).u32(7).u32(0), ActorTail({1, 1, 1, 0})});
    std::vector<kvtest::Bytes> hostile = {
        ActorJoin({ActorHead("MONSTER", 2, 1), kvtest::Bytes().u32(0x40000000u)}),
        ActorJoin({ActorHead("MONSTER", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail({0, 0x40000000u, 0})}),
    };
    // A pair whose name length runs past the file.
    kvtest::Bytes longName =
        ActorJoin({ActorHead("MONSTER", 2, 0), kvtest::Bytes().u32(0).u32(0), ActorTail({0, 0, 0, 1})});
    longName.i32(0x7FFFFFFF).u32(1);
    hostile.push_back(longName);
    for (size_t cut = 1; cut < full.vec().size(); cut += 7)
        hostile.push_back(kvtest::Bytes().raw(full.vec().data(), cut));

    for (const kvtest::Bytes& file : hostile)
    {
        kvtest::ErrorLogCapture capture;
        SActorAttrib a = ActorNamed();
        ActorLoadBytes(a, file);
        EXPECT_THAT(capture.Texts(), testing::ElementsAre(kActorLoadError)) << file.vec().size();
        EXPECT_EQ(ActorSaved(a), reset) << file.vec().size();
        EXPECT_TRUE(a.IsLoaded());
    }
}

namespace
{
// Version 23, a monster: flags as booleans, one mesh type, three slots; the visible level as stored.
kvtest::Bytes OldMonsterFile(int32_t storedVisibleLevel)
{
    kvtest::Bytes v23;
    v23.u32(23).i32(0).raw(ActorTypeName("monster").vec().data(), 128).i32(1);  // 0x0001 off; 0x0002|0x4000 on
    v23.i32(30).u32(0x5).i32(31).i32(1).u32(0).i32(0).i32(1);                   // 0x0004 off, 0x0008 on
    v23.i32(1).u8(3).u32(10).u32(11).u32(12);
    v23.i32(0).u32(88).i32(storedVisibleLevel);                   // play mode, figure, level
    v23.u8(1).u32(61).f32(0.5f).f32(0.6f).i32(-1);                // a form without drop music
    v23.i32(0).u32(20).i32(1).u32(21).i32(2).u32(22).i32(1);      // three slots; shy
    v23.f32(5.0f).f32(4.0f).f32(1.0f).f32(7.0f).f32(2.0f).u8(2);  // pauses, speeds, turn, mode
    v23.i32(3).i32(9).i32(2).u32(15);                             // lighting, value 4, day/night, portrait
    v23.u32(1).u32(2).u32(3).u32(4).i32(5).i32(6).i32(7).u32(8).u32(9).u32(10);
    return v23;
}
}  // namespace

TEST(ActorAttrib, OldFilesReadTheirBooleansAndMoveToTheSlotPlan)
{
    const kvtest::Bytes v23 = OldMonsterFile(4);
    {
        kvtest::ErrorLogCapture capture;
        SActorAttrib a;
        ActorLoadBytes(a, v23);
        EXPECT_TRUE(capture.Texts().empty());
        EXPECT_EQ(a.m_nObjType, 1100);
        EXPECT_EQ(a.m_dwFlags, 0x41DAu);
        EXPECT_EQ(a.m_dwRegionMask, 0x5u);
        EXPECT_EQ(a.m_byNumMeshs, 16);
        EXPECT_EQ(a.m_arrMeshID[0].size(), 255u);
        EXPECT_EQ(a.GetMeshID(15, 0), 12u);
        EXPECT_EQ(a.GetAniType(15), ANITYPE_TRESSPLAYER);
        EXPECT_EQ(a.GetActionID(15), 22u);
        EXPECT_EQ(a.GetMeshID(3, 0), 0u);
        EXPECT_EQ(a.GetMeshID(0, 1), kActorNone);
        EXPECT_EQ(a.m_nVisibleDistLevel, 5);
        EXPECT_EQ(a.GetDropMusicID(0), kActorNone);
        EXPECT_FLOAT_EQ(a.m_Pedestal.m_fSpeed0, 7.0f);
        EXPECT_FLOAT_EQ(a.m_fHeaderNameHeight, -1.0f);
        EXPECT_EQ(a.m_nDayNightShow, 2);
        EXPECT_EQ(a.m_nArmorSoundType, 7);
        EXPECT_EQ(a.m_dwAttribValue6, 10u);
    }
    // Version 5, a soldier: the stored slots go to the old plan.
    kvtest::Bytes v5;
    v5.u32(5).raw(ActorTypeName("SOLDIER").vec().data(), 128).i32(0);
    v5.i32(3).u32(kActorNone).i32(2).i32(0).u32(0).i32(0);  // values, alpha, reserved, 0x0004 off
    v5.i32(1).u8(16);
    for (uint32_t i = 0; i < 16; ++i) v5.u32(100 + i);
    v5.i32(1).u32(kActorNone).u8(0).f32(0.1f).f32(0.2f).i32(-1);
    for (uint32_t i = 0; i < 16; ++i) v5.i32(0).u32(200 + i);
    {
        kvtest::ErrorLogCapture capture;
        SActorAttrib a;
        ActorLoadBytes(a, v5);
        EXPECT_TRUE(capture.Texts().empty());
        EXPECT_EQ(a.m_dwFlags, 0x01C9u);
        EXPECT_EQ(a.m_byNumMeshs, 53);
        const std::vector<std::pair<int, uint32_t>> slots = {{2, 100},  {3, 101},        {0, 102}, {1, 103},
                                                             {9, 104},  {21, 110},       {11, 0},  {49, 113},
                                                             {50, 114}, {62, kActorNone}};
        for (const auto& slot : slots)
        {
            EXPECT_EQ(a.GetMeshID(static_cast<uint8_t>(slot.first), 0), slot.second) << slot.first;
            if (slot.second != 0 && slot.second != kActorNone)
            {
                EXPECT_EQ(a.GetActionID(slot.first), slot.second + 100) << slot.first;
            }
        }
    }
}

TEST(ActorAttrib, OldFilesRaiseTheVisibleLevelWithoutPassingTheLargest)
{
    // Versions below 25 store the level one lower; a level that cannot be raised keeps the largest.
    const std::pair<int32_t, int32_t> cases[] = {
        {4, 5}, {-1, 0}, {INT32_MIN, INT32_MIN + 1}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    for (const auto& [stored, read] : cases)
    {
        kvtest::ErrorLogCapture capture;
        SActorAttrib a;
        ActorLoadBytes(a, OldMonsterFile(stored));
        EXPECT_TRUE(capture.Texts().empty()) << stored;
        EXPECT_EQ(a.m_nVisibleDistLevel, read) << stored;
    }
}

TEST(ActorAttrib, Accessors)
{
    SActorAttrib a;
    EXPECT_EQ(a.GetMeshID(0, 0), kActorNone);
    a.SetMeshID(10, 1, 5);
    EXPECT_EQ(a.m_arrMeshID[1], std::vector<uint32_t>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(a.GetMeshID(11, 1), kActorNone);
    a.SetFormID(255, 3);
    a.SetAniType(-1, ANITYPE_ATTACKPLAYER);
    EXPECT_TRUE(a.m_arrFormID.empty());
    EXPECT_EQ(a.GetAniTypeArrayLen(), 0);
    EXPECT_EQ(a.GetAniType(0), static_cast<ENUM_ANI_TYPE>(-1));
    a.SetFormID(254, 3);
    EXPECT_EQ(a.m_arrFormID.size(), 255u);

    EXPECT_EQ(a.IsCanBeUsedInRegion(3), 1);
    EXPECT_EQ(a.IsCanBeUsedInRegion(4), 0);
    a.SetCanBeUsedInRegion(1, 0);
    a.SetCanBeUsedInRegion(7, 0);
    EXPECT_EQ(a.m_dwRegionMask, 0xFFFFFFFDu);

    a.ModifyFlag(0x4000, 0x0100);
    EXPECT_EQ(a.m_dwFlags, 0x40CCu);
    EXPECT_EQ(a.IsCanBePushed_Attack(), 0);
    EXPECT_EQ(a.IsHaveFlag(0x0011), 0);

    for (uint32_t id : {1u, 2u, 3u}) a.InsertLoudspeakerID(id);
    a.SetLoudspeakerID(3, 9);
    a.DeleteLoudspeakerID(5);
    a.DeleteLoudspeakerID(0);
    a.SetLoudspeakerID(1, 7);
    EXPECT_EQ(a.m_arrLoudspeakerID, std::vector<uint32_t>({2, 7}));
}

TEST(ActorAttrib, AssignmentKeepsTheIdentityAndTheListedMembers)
{
    SActorAttrib from;
    from.m_dwID = 3;
    from.m_nObjType = 1200;
    from.m_nVisibleDistLevel = 6;
    from.InsertLoudspeakerID(1);
    from.m_dwDoAttackSoundID = 11;
    from.m_dwAttackSoundID = 12;
    from.m_fIdleSoundInterval = 4.0f;
    from.m_arrBoneNameAndEffectID = {{"a", 1}};
    from.m_dwActorFigureID = 40;
    from.SetMeshID(1, 0, 9);

    SActorAttrib to = ActorNamed();
    to.m_arrBoneNameAndEffectID = {{"b", 2}};
    to = from;
    EXPECT_EQ(to.m_dwID, 7u);
    EXPECT_STREQ(to.m_szFileName, "Ogre.INI");
    EXPECT_EQ(to.m_nObjType, 1200);
    EXPECT_EQ(to.GetMeshID(1, 0), 9u);
    EXPECT_EQ(to.m_dwAttackSoundID, 12u);
    EXPECT_EQ(to.m_nVisibleDistLevel, 1);
    EXPECT_TRUE(to.m_arrLoudspeakerID.empty());
    EXPECT_EQ(to.m_dwDoAttackSoundID, kActorNone);
    EXPECT_FLOAT_EQ(to.m_fIdleSoundInterval, 0.5f);
    EXPECT_EQ(to.m_arrBoneNameAndEffectID[0].m_strBoneName, "b");
    EXPECT_EQ(to.m_dwActorFigureID, kActorNone);

    const SActorAttrib copy(from);
    EXPECT_EQ(copy.m_dwID, 3u);
    EXPECT_EQ(copy.m_dwActorFigureID, 40u);
}

// The run log's folder is fixed by its first line in a process: the check runs in a fresh one.
TEST(ActorAttrib, SaveFailuresAreLogged)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kvtest::ErrorLogCapture capture;
            const SActorAttrib a;
            const std::string path = capture.Dir().File("missing/dir/a.act");
            const bool ok =
                a.Save(nullptr) == 0 && a.Save(path.c_str()) == 0 &&
                capture.Dir().ReadFile("log/Run.log") == "Error: Cannot save actor to file '" + path + "'!\n";
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
