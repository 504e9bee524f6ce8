#include "system/actor/ActorFigure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"
#include "system/actor/SkeletonShape.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/SkeletonAni.h"
#include "vantor_fixtures/SkeletonFixture.h"

namespace
{
uint32_t FigureU32At(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::vector<uint8_t> FigureBytes(CActorFigure& figure)
{
    return kvtest::Store([&](CBXArchive& ar) { return figure.Serialize(ar, 1); });
}

kvtest::SLoadResult LoadFigure(const std::vector<uint8_t>& bytes, CActorFigure& figure)
{
    return kvtest::Load(bytes, [&](CBXArchive& ar) { return figure.Serialize(ar, 0); });
}

SAttack FigureAttack(float distance, DWORD frames = 1)
{
    SAttack attack;
    SAttackFrame frame;
    frame.SetDistance(distance);
    for (DWORD i = 0; i < frames; ++i) attack.InsertAttackFrame(i, &frame);
    return attack;
}

// A version-2 figure head with `dress` positions (values 10 + i and 50 + i) and no ids.
void PutFigureHead(kvtest::Bytes& b, uint32_t dress, uint32_t version = 2)
{
    b.u32(version).u32(3).u32(0).u32(0).u32(dress);
    for (uint32_t i = 0; i < dress; ++i) b.u32(10 + i);
    for (uint32_t i = 0; i < dress; ++i) b.u32(50 + i);
    b.u32(0).u32(0).u32(0);
}
}  // namespace

TEST(ActorFigure, DefaultFigureByteForByteAndRoundTrip)
{
    CActorFigure figure;
    const std::vector<uint8_t> b = FigureBytes(figure);
    ASSERT_EQ(b.size(), 180u);
    EXPECT_EQ(FigureU32At(b, 0), 2u);
    EXPECT_EQ(FigureU32At(b, 16), 17u);
    for (size_t at = 20; at <= 152; at += 4) EXPECT_EQ(FigureU32At(b, at), 0xFFFFFFFFu) << at;
    for (size_t at = 156; at <= 172; at += 4) EXPECT_EQ(FigureU32At(b, at), 0u) << at;
    EXPECT_EQ(FigureU32At(b, 176), 0xFFFFFFFFu);

    figure.SetSkeletonID(9);
    figure.InsertSkinSetID(4);
    figure.InsertActionID(5);
    figure.SetDefaultSkinSetID(16, 6);
    figure.SetViewSkinSetID(0, 7);
    figure.SetViewFaceID(2);
    figure.SetViewHairID(3);
    figure.SetViewTrailXmlID(8);
    figure.SetEquipmentSkinSetID(1, 11);
    const SAttack a = FigureAttack(1.0f, 8);
    figure.SetNormalAttackByIndex(1, &a);
    figure.SetSkillAttackByIndex(3, &a);
    figure.SetSkillAttackByIndex(4, nullptr);
    const std::vector<uint8_t> full = FigureBytes(figure);
    CActorFigure back;
    const kvtest::SLoadResult r = LoadFigure(full, back);
    ASSERT_EQ(r.result, S_OK);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(full.size()));
    EXPECT_EQ(back.GetSkeletonID(), 9u);
    EXPECT_EQ(back.GetSkinSetID(0), 4u);
    EXPECT_EQ(back.GetActionID(0), 5u);
    EXPECT_EQ(back.GetDefaultSkinSetID(16), 6u);
    EXPECT_EQ(back.GetViewSkinSetID(0), 7u);
    EXPECT_EQ(back.GetViewTrailXmlID(), 8u);
    EXPECT_EQ(back.GetEquipmentSkinSetID(0), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetEquipmentSkinSetID(1), 11u);
    EXPECT_EQ(back.GetNormalAttackCount(), 2u);
    EXPECT_EQ(back.GetNormalAttackByIndex(0), nullptr);
    ASSERT_NE(back.GetAttack(1), nullptr);
    EXPECT_EQ(back.GetAttack(1)->GetFrameCount(), 8u);
    EXPECT_EQ(back.GetSkillAttackCount(), 4u);
    ASSERT_NE(back.GetAttack(10003), nullptr);
    EXPECT_EQ(back.GetAttack(10002), nullptr);
    EXPECT_EQ(FigureBytes(back), full);
}

TEST(ActorFigure, DressPositionsKeepTheFirstSeventeen)
{
    struct Case
    {
        uint32_t dress;
    };
    for (uint32_t dress : {20u, 5u, 17u, 0u})
    {
        kvtest::Bytes b;
        PutFigureHead(b, dress);
        b.u32(0).u32(0).u32(0x1234);
        CActorFigure figure;
        const kvtest::SLoadResult r = LoadFigure(b.vec(), figure);
        ASSERT_EQ(r.result, S_OK) << dress;
        EXPECT_EQ(r.consumed, static_cast<int64_t>(b.size())) << dress;
        for (uint32_t pos = 0; pos < 17; ++pos)
        {
            EXPECT_EQ(figure.GetDefaultSkinSetID(pos), pos < dress ? 10 + pos : 0xFFFFFFFFu) << dress << " " << pos;
            EXPECT_EQ(figure.GetViewSkinSetID(pos), pos < dress ? 50 + pos : 0xFFFFFFFFu) << dress << " " << pos;
        }
        EXPECT_EQ(figure.GetViewTrailXmlID(), 0x1234u) << dress;
    }
}

TEST(ActorFigure, SkillSlotsByIndexAndOlderVersions)
{
    const SAttack attack = FigureAttack(2.0f);
    const std::vector<uint8_t> record =
        kvtest::Store([&](CBXArchive& ar) { return const_cast<SAttack&>(attack).Serialize(ar); });
    kvtest::Bytes v2;
    PutFigureHead(v2, 0);
    v2.u32(0).u32(5).u32(1).u32(3).raw(record.data(), record.size()).u32(0);
    CActorFigure figure;
    ASSERT_EQ(LoadFigure(v2.vec(), figure).result, S_OK);
    ASSERT_EQ(figure.GetSkillAttackCount(), 5u);
    for (DWORD i = 0; i < 5; ++i) EXPECT_EQ(figure.GetSkillAttackByIndex(i) != nullptr, i == 3) << i;
    EXPECT_EQ(figure.GetAttack(10003)->GetDistance(), 2.0f);

    // Version 0: presence bytes for skill attacks and no view trail id.
    kvtest::Bytes v0;
    PutFigureHead(v0, 0, 0);
    v0.u32(0).u32(2).u8(0).u8(1).raw(record.data(), record.size());
    CActorFigure old;
    const kvtest::SLoadResult r = LoadFigure(v0.vec(), old);
    ASSERT_EQ(r.result, S_OK);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(v0.size()));
    EXPECT_EQ(old.GetSkillAttackByIndex(0), nullptr);
    EXPECT_NE(old.GetSkillAttackByIndex(1), nullptr);
    EXPECT_EQ(old.GetViewTrailXmlID(), 0xFFFFFFFFu);
}

TEST(ActorFigure, OversizedCountsAreReportedAndRefused)
{
    struct Case
    {
        const char* name;
        uint32_t count;
        kvtest::Bytes before;
    };
    const auto head = [](uint32_t upTo)
    {
        // The fields before count number `upTo` (0 skin sets ... 5 skill attacks), all empty.
        kvtest::Bytes b;
        b.u32(2).u32(1);
        if (upTo > 0) b.u32(0);
        if (upTo > 1) b.u32(0);
        if (upTo > 2) b.u32(0).u32(0).u32(0);
        if (upTo > 3) b.u32(0);
        if (upTo > 4) b.u32(0);
        return b;
    };
    std::vector<Case> cases = {
        {"dwSkinSetIDCount", 2049, head(0)},      {"dwActionIDCount", 150001, head(1)},
        {"dwDressPosNumber", 257, head(2)},       {"dwEquipmentSkinSetIDCount", 10001, head(3)},
        {"dwNormalAttackCount", 150001, head(4)}, {"dwSkillAttackCount", 150001, head(5)},
    };
    Case listed{"dwAttackCount", 1025, head(5)};
    listed.before.u32(2000);
    cases.push_back(listed);
    for (Case& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        c.before.u32(c.count);
        CActorFigure figure;
        EXPECT_EQ(LoadFigure(c.before.vec(), figure).result, E_FAIL) << c.name;
        const std::string want =
            "BadlyError： CActorFigure::Serialize():角色加载出错 m_dwID = 4294967295, m_szFileName = , " +
            std::string(c.name) + " = " + std::to_string(c.count);
        EXPECT_THAT(capture.Texts(), testing::ElementsAre(want)) << c.name;
        EXPECT_EQ(figure.GetSkeletonID(), 1u) << c.name;  // what was read stays
    }
}

TEST(ActorFigure, BrokenAttacksAndBadSkillIndexesCleanTheFigureUp)
{
    kvtest::ErrorLogCapture capture;
    kvtest::Bytes badIndex;
    PutFigureHead(badIndex, 0);
    badIndex.u32(0).u32(5).u32(1).u32(5);
    CActorFigure figure;
    EXPECT_EQ(LoadFigure(badIndex.vec(), figure).result, E_FAIL);
    EXPECT_EQ(figure.GetSkeletonID(), 0xFFFFFFFFu);

    kvtest::Bytes broken;
    PutFigureHead(broken, 0);
    broken.u32(1).u8(1).u32(1006).u32(2000);  // a frame count over the attack's limit
    EXPECT_EQ(LoadFigure(broken.vec(), figure).result, E_FAIL);
    EXPECT_EQ(figure.GetNormalAttackCount(), 0u);
    EXPECT_THAT(capture.Texts(),
                testing::ElementsAre(
                    "BadlyError： CActorFigure::Serialize():加载 SkillAttack ( i = 0 )时失败（索引错误：Count=5,"
                    "index=5）.m_dwID = 4294967295,m_szFileName = ",
                    "BadlyError： CActorFigure::Serialize():加载 QBNormalAttack ( i = 0 )时失败."));
    // The message goes on after nine tabs (the log's column separator).
    EXPECT_THAT(capture.Lines().at(1), testing::HasSubstr("时失败.\t\t\t\t\t\t\t\t\tm_dwID = 4294967295,\t\t\t\t\t\t"
                                                          "\t\t\tm_szFileName = "));
}

TEST(ActorFigure, ArraysSlotsAndAttackIds)
{
    CActorFigure figure;
    EXPECT_EQ(figure.InsertSkinSetID(0xFFFFFFFFu), E_FAIL);
    EXPECT_EQ(figure.InsertActionID(3), S_OK);
    EXPECT_EQ(figure.RemoveActionID(1), E_FAIL);
    EXPECT_EQ(figure.RemoveActionID(0), S_OK);
    EXPECT_EQ(figure.GetActionIDArray(), nullptr);

    figure.SetEquipmentSkinSetID(4, 7);
    ASSERT_EQ(figure.GetEquipmentSkinSetIDCount(), 5u);
    for (DWORD i = 0; i < 4; ++i) EXPECT_EQ(figure.GetEquipmentSkinSetID(i), 0xFFFFFFFFu);
    EXPECT_EQ(figure.GetEquipmentSkinSetID(4), 7u);
    figure.SetEquipmentSkinSetID(9, 0xFFFFFFFFu);
    EXPECT_EQ(figure.GetEquipmentSkinSetIDCount(), 5u);

    const SAttack two = FigureAttack(2.0f), three = FigureAttack(3.0f);
    figure.SetAttack(2, &two);
    figure.SetAttack(10002, &three);
    EXPECT_EQ(figure.GetAttack(2)->GetDistance(), 2.0f);
    EXPECT_EQ(figure.GetAttack(10002)->GetDistance(), 3.0f);
    EXPECT_EQ(figure.GetAttackCount(), 6u);
    figure.SetNormalAttackByIndex(2, nullptr);
    EXPECT_EQ(figure.GetAttack(2), nullptr);
    EXPECT_EQ(figure.GetNormalAttackCount(), 3u);

    CActorFigure copy;
    copy = figure;
    EXPECT_NE(copy.GetAttack(10002), figure.GetAttack(10002));
    EXPECT_EQ(copy.GetAttack(10002)->GetDistance(), 3.0f);
    EXPECT_EQ(copy.GetEquipmentSkinSetID(4), 7u);
    EXPECT_EQ(figure.RemoveAllAttack(), S_OK);
    EXPECT_EQ(figure.GetAttackCount(), 0u);
    EXPECT_NE(copy.GetAttack(10002), nullptr);
}

TEST(ActorFigure, AttacksFromActorsOfDynamicTypesOnly)
{
    for (int type : {1100, 1101, 1102, 1150, 1152, 1153, 1151, 1000, 1200})
    {
        SActorAttrib actor;
        actor.m_nObjType = type;
        actor.m_byNumMeshs = 3;
        actor.SetAniType(1, static_cast<ENUM_ANI_TYPE>(1));
        actor.SetAniType(2, static_cast<ENUM_ANI_TYPE>(0));
        CActorFigure figure;
        figure.InitAttackByActor(&actor);
        const bool dynamic = type != 1151 && type != 1000 && type != 1200;
        EXPECT_EQ(figure.GetNormalAttackCount(), dynamic ? 2u : 0u) << type;
        EXPECT_EQ(figure.GetNormalAttackByIndex(1) != nullptr, dynamic) << type;
        EXPECT_EQ(figure.GetNormalAttackByIndex(0), nullptr) << type;
    }
}

TEST(ActorFigure, ShapeGivesSkinSetsActionsAndDefaults)
{
    CSkeletonShape shape;
    shape.SetSkeletonID(12);
    shape.AddSkinSet(21);
    shape.AddAction(31);
    shape.AddAction(32);
    shape.SetDefaultSkinSetID(2, 21);
    CActorFigure figure;
    figure.InsertSkinSetID(99);
    figure.CopyActorShape(&shape);
    EXPECT_EQ(figure.GetSkeletonID(), 12u);
    EXPECT_EQ(figure.GetSkinSetIDCount(), 1u);
    EXPECT_EQ(figure.GetActionID(1), 32u);
    EXPECT_EQ(figure.GetDefaultSkinSetID(2), 21u);
    EXPECT_EQ(figure.GetViewSkinSetID(2), 21u);
    EXPECT_EQ(figure.GetViewSkinSetID(3), 0xFFFFFFFFu);
    figure.CopyActorShape(nullptr);
    EXPECT_EQ(figure.GetSkinSetIDCount(), 0u);
    EXPECT_EQ(figure.GetActionIDCount(), 0u);
    EXPECT_EQ(figure.GetSkeletonID(), 12u);
}

TEST(ActorFigureLib, LookupsLoadOnFirstUseAndTheFirstLibraryStays)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/ActorFigure.idx");
    {
        CActorFigureLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "ActorFigure", 0), S_OK);
        CActorFigure figure;
        figure.SetSkeletonID(5);
        const SAttack attack = FigureAttack(1.0f, 8);
        figure.SetNormalAttackByIndex(0, &attack);
        const std::vector<uint8_t> bytes = FigureBytes(figure);
        DWORD id = 0;
        ASSERT_EQ(
            writer.Import(dir.WriteFile("in/Knight.fig", std::string(bytes.begin(), bytes.end())).c_str(), &id, 3),
            S_OK);
        ASSERT_EQ(writer.Import(dir.WriteFile("in/Gone.fig", "x").c_str(), &id, 4), S_OK);
    }
    std::filesystem::remove(dir.File("Data/ActorFigure/Gone.fig"));
    CActorFigureLib lib;
    CActorFigureLib second;
    EXPECT_EQ(CActorFigureLib::GetActorFigureLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1), S_OK);
    CActorFigure* unread = lib.GetActorFigure(3);
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(unread->IsLoaded(), 0);
    CActorFigure* figure = lib.GetSafeActorFigure(3);
    EXPECT_EQ(figure, unread);
    EXPECT_EQ(figure->GetSkeletonID(), 5u);
    EXPECT_EQ(figure->GetAttack(0)->GetFrameCount(), 8u);
    EXPECT_EQ(lib.GetSafeActorFigureByIndex(0), figure);
    EXPECT_EQ(lib.GetSafeActorFigure(77), nullptr);
    EXPECT_EQ(lib.GetActorFigure(77), nullptr);
    EXPECT_EQ(lib.GetSafeActorFigure(4), nullptr);  // its file is gone
    EXPECT_NE(lib.GetActorFigure(4), nullptr);
}

TEST(SkeletonShape, RecordWithItsDefaultCounts)
{
    CSkeletonShape shape;
    shape.SetSkeletonID(8);
    EXPECT_EQ(shape.AddSkinSet(0xFFFFFFFFu), 0);
    shape.AddSkinSet(3);
    shape.AddAction(4);
    shape.SetDefaultSkinSetID(16, 3);
    shape.SetDefaultSkinSetID(17, 3);
    const std::vector<uint8_t> b = kvtest::Store([&](CBXArchive& ar) { return shape.Serialize(ar, 1); });
    kvtest::Bytes want;
    want.u32(0).u32(8).u32(1).u32(4).u32(1).u32(3).u32(17).fill(0xFF, 16 * 4).u32(3);
    EXPECT_EQ(b, want.vec());

    struct Case
    {
        uint32_t defaults;
    };
    for (uint32_t d : {20u, 3u})
    {
        kvtest::Bytes r;
        r.u32(0).u32(8).u32(0).u32(0).u32(d);
        for (uint32_t i = 0; i < d; ++i) r.u32(100 + i);
        CSkeletonShape back;
        const kvtest::SLoadResult res = kvtest::Load(r.vec(), [&](CBXArchive& ar) { return back.Serialize(ar, 0); });
        ASSERT_EQ(res.result, S_OK);
        EXPECT_EQ(res.consumed, static_cast<int64_t>(r.size()));
        for (uint32_t pos = 0; pos < 17; ++pos)
            EXPECT_EQ(back.GetDefaultSkinSetID(pos), pos < d ? 100 + pos : 0xFFFFFFFFu) << d << " " << pos;
        EXPECT_EQ(back.GetActionCount(), 0u);
    }

    EXPECT_EQ(shape.RemoveAction(1), 0);
    EXPECT_EQ(shape.RemoveAction(0), 1);
    EXPECT_EQ(shape.GetActionCount(), 0u);
    EXPECT_EQ(shape.GetDefaultSkinSetID(17), 0xFFFFFFFFu);
}

TEST(SkeletonShape, SkeletonQueriesNeedTheManager)
{
    CSkeletonShape shape;
    shape.SetSkeletonID(1);
    CActorSkeleton* skeleton = nullptr;
    EXPECT_EQ(shape.QuerySkeleton(nullptr, skeleton), E_FAIL);
    EXPECT_EQ(skeleton, nullptr);
    Vantor::CSkeletonAni* ani = nullptr;
    EXPECT_EQ(shape.NewSkeletonAni(nullptr, ani), E_FAIL);
    EXPECT_EQ(shape.DeleteSkeletonAni(ani), S_OK);
    shape.ReleaseSkeleton();
    EXPECT_EQ(shape.GetSkeletonUseCount(), 0u);
}

TEST(ActorFigure, EveryPrefixOfAFileIsRefused)
{
    CActorFigure figure;
    const SAttack attack = FigureAttack(1.0f, 2);
    figure.SetNormalAttackByIndex(0, &attack);
    figure.SetSkillAttackByIndex(1, &attack);
    figure.InsertSkinSetID(3);
    const std::vector<uint8_t> bytes = FigureBytes(figure);
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CActorFigure back;
        EXPECT_NE(LoadFigure(prefix, back).result, S_OK) << n;
        CActorFigure item;
        item.OnInitFromFileInMemory(prefix.data(), static_cast<DWORD>(prefix.size()));
        EXPECT_EQ(item.IsLoaded(), n > 0 ? 1 : 0) << n;
    }
}

TEST(SkeletonShape, TwoQueriesAndTwoReleasesMakeOneClone)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    std::filesystem::create_directories(dir.File("in"));
    const std::string idx = dir.File("Data/Skeleton.idx");
    {
        CSkeletonMng writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Skeleton", 0), S_OK);
        DWORD id = 0;
        ASSERT_EQ(writer.Import(vfix::WriteSkeleton(dir.File("in")).c_str(), &id, 2), S_OK);
    }
    CSkeletonMng skeletons;
    ASSERT_EQ(skeletons.Load(idx.c_str(), 0, 1, 0, 0), S_OK);
    CSkeletonShape shape;
    shape.SetSkeletonID(2);
    CActorSkeleton* first = nullptr;
    CActorSkeleton* second = nullptr;
    ASSERT_EQ(shape.QuerySkeleton(vantor.Device(), first), S_OK);
    ASSERT_EQ(shape.QuerySkeleton(vantor.Device(), second), S_OK);
    EXPECT_EQ(first, second);
    EXPECT_EQ(shape.GetSkeletonUseCount(), 2u);
    Vantor::CSkeletonAni* ani = nullptr;
    ASSERT_EQ(shape.NewSkeletonAni(vantor.Device(), ani), S_OK);
    EXPECT_EQ(ani->GetSkeleton(), first);
    EXPECT_EQ(shape.GetSkeletonUseCount(), 3u);
    EXPECT_EQ(shape.DeleteSkeletonAni(ani), S_OK);
    EXPECT_EQ(ani, nullptr);
    shape.ReleaseSkeleton();
    EXPECT_EQ(shape.GetSkeletonUseCount(), 1u);
    shape.ReleaseSkeleton();
    EXPECT_EQ(shape.GetSkeletonUseCount(), 0u);
    CActorSkeleton* again = nullptr;
    ASSERT_EQ(shape.QuerySkeleton(vantor.Device(), again), S_OK);  // a new clone
    shape.SetSkeletonID(99);
    shape.ReleaseSkeleton();
    CActorSkeleton* missing = nullptr;
    EXPECT_EQ(shape.QuerySkeleton(vantor.Device(), missing), E_FAIL);
}

TEST(ActorFigureLib, MultiThreadedClientLoadingSerialisesLookups)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/ActorFigure.idx");
    constexpr DWORD kFigures = 16;
    {
        CActorFigureLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "ActorFigure", 1), S_OK);
        for (DWORD i = 1; i <= kFigures; ++i)
        {
            CActorFigure figure;
            figure.SetSkeletonID(i);
            const SAttack attack = FigureAttack(1.0f, 8);
            figure.SetNormalAttackByIndex(0, &attack);
            const std::vector<uint8_t> bytes = FigureBytes(figure);
            DWORD id = 0;
            const std::string name = "in/f" + std::to_string(i) + ".fig";
            ASSERT_EQ(writer.Import(dir.WriteFile(name, std::string(bytes.begin(), bytes.end())).c_str(), &id, i),
                      S_OK);
        }
    }
    const int32_t savedMode = g_SysGobals.nRunMode;
    const BOOL savedSwitch = g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = 1;
    {
        CActorFigureLib lib;
        ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1), S_OK);
        EXPECT_EQ(lib.IsMultiThreaded(), 1);
        std::vector<std::thread> readers;
        std::atomic<int> wrong{0};
        for (int t = 0; t < 4; ++t)
            readers.emplace_back(
                [&]
                {
                    for (DWORD i = 1; i <= kFigures; ++i)
                    {
                        const CActorFigure* f = lib.GetSafeActorFigure(i);
                        if (!f || f->GetSkeletonID() != i || f->GetConstAttack(0)->GetFrameCount() != 8) ++wrong;
                    }
                });
        for (std::thread& r : readers) r.join();
        EXPECT_EQ(wrong.load(), 0);
    }
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    {
        CActorFigureLib lib;
        ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1), S_OK);
        EXPECT_EQ(lib.IsMultiThreaded(), 0);
    }
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = savedSwitch;
    g_SysGobals.nRunMode = savedMode;
}
