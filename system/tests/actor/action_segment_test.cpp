#include "system/actor/ActionSegment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
std::string SegmentBytes(const kvtest::Bytes& b)
{
    return std::string(b.vec().begin(), b.vec().end());
}

// A segment file of the version with one move frame and one effect key.
kvtest::Bytes SegmentFile(uint32_t version)
{
    kvtest::Bytes b;
    b.u32(version).u32(12).i32(1).u32(0).f32(1.0f);
    b.u32(1).u32(1001).f32(0.5f).i32(3).i32(2).f32(0.25f).f32(1).f32(0).f32(2);
    b.u32(1).u32(1001).f32(0.75f);
    b.u32(1003).u32(40).i32(5).i32(1).f32(-1.0f).f32(0.0f);  // the effect record
    if (version >= 1002) b.f32(2.5f);
    if (version == 1006) b.u32(2).u32(1).u32(2).u32(3).u32(4);
    if (version >= 1004) b.u32(77).f32(0.3f);
    if (version >= 1005) b.i32(1).i32(0);
    if (version >= 1007) b.u32(8).u32(9).u32(10).u32(11);
    return b;
}

SActionSegment ThreeMoveFrames()
{
    SActionSegment s;
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        const D3DXVECTOR3 move(t, 0, t * 2);
        SMoveFrame f(0, 0, 1, 0, &move);
        s.InsertMoveFrameByTimeRef(t, &f);
    }
    return s;
}
}  // namespace

TEST(ActionSegment, EmptySegmentFileByteForByte)
{
    kvtest::TempDir dir;
    SActionSegment segment;
    ASSERT_EQ(segment.Serialize(dir.File("s.seg").c_str(), 1), S_OK);
    kvtest::Bytes want;
    want.u32(1007).u32(0xFFFFFFFF).i32(0).u32(0).f32(1.0f).u32(0).u32(0).f32(1.0f).u32(0xFFFFFFFF).f32(0);
    want.i32(0).i32(0).fill(0xFF, 16);
    ASSERT_EQ(want.size(), 64u);
    EXPECT_EQ(dir.ReadFile("s.seg"), SegmentBytes(want));
}

TEST(ActionSegment, EveryVersionReadsItsFields)
{
    kvtest::TempDir dir;
    for (uint32_t version : {1001u, 1003u, 1004u, 1005u, 1006u, 1007u})
    {
        const std::string path = dir.WriteFile("v.seg", SegmentBytes(SegmentFile(version)));
        SActionSegment s;
        ASSERT_EQ(s.Serialize(path.c_str(), 0), S_OK) << version;
        EXPECT_EQ(s.GetActionID(), 12u) << version;
        EXPECT_EQ(s.GetPlayMode(), 1) << version;
        ASSERT_EQ(s.GetMoveFrameCount(), 1u) << version;
        EXPECT_EQ(s.GetMoveFrame(0)->m_nFlag, 3) << version;
        EXPECT_EQ(s.GetMoveFrame(0)->m_nPosCheckMode, 2) << version;
        EXPECT_EQ(s.GetMoveFrame(0)->m_vMove, D3DXVECTOR3(1, 0, 2)) << version;
        ASSERT_EQ(s.GetTressEffectCount(), 1u) << version;
        EXPECT_EQ(s.GetTressEffect(0)->m_Effect.m_dwEffectID, 40u) << version;
        EXPECT_EQ(s.GetDistance(), version >= 1002 ? 2.5f : 1.0f) << version;
        EXPECT_EQ(s.GetSoundID(), version >= 1004 ? 77u : 0xFFFFFFFFu) << version;
        EXPECT_EQ(s.IsLeftWeaponSound(), version >= 1005 ? 1 : 0) << version;
        EXPECT_EQ(s.GetExtraID(3), version >= 1007 ? 11u : 0xFFFFFFFFu) << version;
    }
    // Written back as 1007 and read again the same.
    SActionSegment s;
    ASSERT_EQ(s.Serialize(dir.WriteFile("w.seg", SegmentBytes(SegmentFile(1007))).c_str(), 0), S_OK);
    ASSERT_EQ(s.Serialize(dir.File("out.seg").c_str(), 1), S_OK);
    EXPECT_EQ(dir.ReadFile("out.seg"), SegmentBytes(SegmentFile(1007)));
}

TEST(ActionSegment, ShortAndMissingFilesLeaveTheResetState)
{
    kvtest::TempDir dir;
    const kvtest::Bytes full = SegmentFile(1007);
    SActionSegment s;
    s.SetActionID(5);
    const std::string cut = SegmentBytes(full).substr(0, 40);
    EXPECT_EQ(s.Serialize(dir.WriteFile("cut.seg", cut).c_str(), 0), E_FAIL);
    EXPECT_EQ(s.GetActionID(), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetMoveFrameCount(), 0u);
    EXPECT_EQ(s.Serialize(dir.File("none.seg").c_str(), 0), E_FAIL);
    EXPECT_EQ(s.Serialize(nullptr, 0), E_FAIL);
    // A count the file does not hold ends at the end of the file.
    kvtest::Bytes huge;
    huge.u32(1007).u32(1).i32(0).u32(0).f32(1).u32(0xFFFFFFF0u);
    EXPECT_EQ(s.Serialize(dir.WriteFile("huge.seg", SegmentBytes(huge)).c_str(), 0), E_FAIL);
    EXPECT_EQ(s.GetMoveFrameCount(), 0u);
}

TEST(ActionSegment, MoveFramesByTime)
{
    SActionSegment s = ThreeMoveFrames();
    struct Case
    {
        float time;
        DWORD index;
    };
    for (const Case& c : {Case{0.3f, 1}, Case{1.0f, 2}, Case{1.5f, 3}, Case{0.0f, 0}})
        EXPECT_EQ(s.GetMoveFrameIndexByTimeRef(c.time), c.index) << c.time;
    EXPECT_EQ(s.GetMoveFrameByTimeRef(1.5f), nullptr);
    EXPECT_EQ(SActionSegment().GetMoveFrameIndexByTimeRef(0.5f), 0u);

    SMoveFrame f;
    s.InsertMoveFrameByTimeRef(0.25f, &f);
    ASSERT_EQ(s.GetMoveFrameCount(), 4u);
    EXPECT_EQ(s.GetMoveFrame(1)->m_fTimeRef, 0.25f);
    s.RemoveMoveFrameByTimeRef(2.0f);
    EXPECT_EQ(s.GetMoveFrameCount(), 4u);
    s.RemoveMoveFrameByTimeRef(0.2f);
    EXPECT_EQ(s.GetMoveFrame(1)->m_fTimeRef, 0.5f);

    const SMoveFrame* average = s.GetMoveFrameAverage(1.8f);
    ASSERT_NE(average, nullptr);
    EXPECT_EQ(average->m_fTimeRef, 1.8f);
    EXPECT_EQ(average->m_vMove, D3DXVECTOR3(1, 0, 2));
    EXPECT_EQ(average->m_nPosCheckMode, 0);
    SActionSegment one;
    one.InsertMoveFrame(0, nullptr);
    EXPECT_EQ(one.GetMoveFrameAverage(0.5f), nullptr);
    EXPECT_EQ(one.GetMoveFrame(0)->m_nPosCheckMode, 0);  // a frame of zeros

    STressEffect key;
    key.m_Effect.m_dwEffectID = 5;
    s.InsertTressEffectByTimeRef(0.4f, &key);
    s.InsertTressEffectByTimeRef(0.1f, nullptr);
    EXPECT_EQ(s.GetTressEffectByTimeRef(0.2f)->m_Effect.m_dwEffectID, 5u);
    EXPECT_EQ(s.GetTressEffect(0)->m_Effect.m_dwEffectID, 0xFFFFFFFFu);

    SActionSegment copy(s);
    EXPECT_EQ(copy.GetMoveFrameCount(), 3u);
    EXPECT_EQ(copy.GetTressEffectCount(), 2u);
}

TEST(ActionSegmentLib, SafeLookupsReadTheFileAndTruncatedFilesStayReset)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/ActionSegment.idx");
    {
        CActionSegmentLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Segment", 0), S_OK);
        DWORD id = 0;
        ASSERT_EQ(writer.Import(dir.WriteFile("in/a.seg", SegmentBytes(SegmentFile(1007))).c_str(), &id, 1), S_OK);
        ASSERT_EQ(
            writer.Import(dir.WriteFile("in/b.seg", SegmentBytes(SegmentFile(1007)).substr(0, 30)).c_str(), &id, 2),
            S_OK);
    }
    CActionSegmentLib lib;
    CActionSegmentLib other;
    EXPECT_EQ(CActionSegmentLib::GetActionSegmentLib(), &lib);
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 0, 0), S_OK);
    EXPECT_EQ(lib.GetActionSegment(1)->IsLoaded(), 0);
    SActionSegment* a = lib.GetSafeActionSegment(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetActionID(), 12u);
    SActionSegment* b = lib.GetSafeActionSegment(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsLoaded(), 1);
    EXPECT_EQ(b->GetActionID(), 0xFFFFFFFFu);
    EXPECT_EQ(lib.GetSafeActionSegment(3), nullptr);
    EXPECT_EQ(lib.GetSafeActionSegmentByIndex(0), a);
}

TEST(ActionSegment, EveryPrefixOfAFileIsRefused)
{
    kvtest::TempDir dir;
    const std::string bytes = SegmentBytes(SegmentFile(1007));
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        SActionSegment s;
        EXPECT_EQ(s.Serialize(dir.WriteFile("p.seg", bytes.substr(0, n)).c_str(), 0), E_FAIL) << n;
        EXPECT_EQ(s.GetMoveFrameCount(), 0u) << n;
    }
}
