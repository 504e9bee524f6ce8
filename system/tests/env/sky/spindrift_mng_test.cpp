#include "system/env/sky/SpindriftMng.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/carchive_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
bool LoadSpindriftBytes(CSpindriftMng& mng, const kvtest::Bytes& b)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.CreateOnExternBuffer(b.data(), static_cast<uint32_t>(b.size())), S_OK);
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        mng.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}

std::vector<DWORD> CridsOf(const SSpindriftItem* item)
{
    std::vector<DWORD> out;
    for (INT_PTR i = 0; i < item->m_aObjCRID.GetSize(); ++i) out.push_back(item->m_aObjCRID[i]);
    return out;
}
}  // namespace

TEST(SpindriftMng, ReadsEveryManagerAndItemVersionAndWritesTheCurrentOnes)
{
    struct Case
    {
        uint32_t version;
        int skipped;
    };
    for (const Case c : {Case{1001, 2}, Case{1002, 1}, Case{1003, 0}})
    {
        kvtest::Bytes b;
        b.u32(c.version);
        for (int i = 0; i < c.skipped; ++i) b.u32(0xDEADBEEFu);
        b.u32(2);
        b.u32(1001).u32(7).u32(8).f32(1.5f);                // old item: exactly two objects
        b.u32(1002).u32(3).u32(4).u32(5).u32(6).f32(0.0f);  // counted
        CSpindriftMng mng;
        ASSERT_TRUE(LoadSpindriftBytes(mng, b)) << c.version;
        ASSERT_EQ(mng.GetNumSpindrift(), 2u);
        EXPECT_EQ(CridsOf(mng.GetSpindrift(0)), (std::vector<DWORD>{7, 8}));
        EXPECT_FLOAT_EQ(mng.GetSpindrift(0)->m_fDelay, 1.5f);
        EXPECT_EQ(CridsOf(mng.GetSpindrift(1)), (std::vector<DWORD>{4, 5, 6}));
        EXPECT_EQ(mng.GetSpindrift(1)->IsWorkOver(), 1);
    }

    CSpindriftMng mng;
    SSpindriftItem item;
    item.m_aObjCRID.Add(9);
    item.m_aObjCRID.Add(10);
    item.m_fDelay = 2.0f;
    EXPECT_EQ(mng.AddSpindrift(&item), 0u);
    kvtest::Bytes want;
    want.u32(1003).u32(1).u32(1002).u32(2).u32(9).u32(10).f32(2.0f);
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { mng.Serialize(ar); }), want.vec());
    CSpindriftMng back;
    ASSERT_TRUE(kvtest::LoadOverCArchive(dir, want.vec(), [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(CridsOf(back.GetSpindrift(0)), (std::vector<DWORD>{9, 10}));
}

TEST(SpindriftMng, HostileCountsAreRefusedBeforeAllocating)
{
    for (const bool itemCount : {false, true})
    {
        kvtest::Bytes b;
        b.u32(1003);
        if (itemCount)
            b.u32(1).u32(1002).u32(0x40000000u).u32(1);
        else
            b.u32(0xFFFFFFFFu).u32(1002);
        CSpindriftMng mng;
        EXPECT_FALSE(LoadSpindriftBytes(mng, b)) << itemCount;
        EXPECT_EQ(mng.GetNumSpindrift(), 0u);
    }
}

TEST(SpindriftMng, ObjectsAreHeldStillUntilTheDelayRunsOut)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    systest::TestSceneObj a, b;
    a.SetPlayAni(1);
    b.SetPlayAni(1);
    SSpindriftItem item;
    item.m_aObjCRID.Add(CRTable_RegisterClientType(&a));
    item.m_aObjCRID.Add(CRTable_RegisterClientType(&b));
    item.m_aObjCRID.Add(0x7FFFFF00u);  // never loaded: skipped
    item.m_fDelay = 1.5f;
    CSpindriftMng mng;
    mng.AddSpindrift(&item);

    const float times[] = {10.0f, 10.5f, 11.0f, 11.5f};
    const float delays[] = {1.5f, 1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        mng.FrameMove(times[i]);
        EXPECT_FLOAT_EQ(mng.GetSpindrift(0)->m_fDelay, delays[i]) << i;
        EXPECT_EQ(a.IsPlayAni(), i == 3 ? 1 : 0) << i;
        EXPECT_EQ(b.IsPlayAni(), i == 3 ? 1 : 0) << i;
    }
    a.SetPlayAni(0);  // the item is over: no longer visited
    mng.FrameMove(12.0f);
    EXPECT_EQ(a.IsPlayAni(), 0);
    EXPECT_FLOAT_EQ(mng.GetSpindrift(0)->m_fDelay, 0.0f);

    CSpindriftMng empty;
    empty.FrameMove(5.0f);
    EXPECT_FLOAT_EQ(empty.GetLastTime(), -1.0f);
    EXPECT_EQ(empty.GetSpindrift(-1), nullptr);
    EXPECT_EQ(empty.EditSpindrift(0, &item), 0);
    EXPECT_EQ(mng.EditSpindrift(0, nullptr), 0);
    EXPECT_EQ(mng.DelSpindrift(1), 0);
    EXPECT_EQ(mng.DelSpindrift(0), 1);
    EXPECT_EQ(mng.GetNumSpindrift(), 0u);
    CRTable_Unregister(&a);
    CRTable_Unregister(&b);
}
