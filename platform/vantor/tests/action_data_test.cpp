#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "testing/bytes.h"
#include "vantor/ActionData.h"
#include "vantor_fixtures/ActionFixture.h"

namespace
{
using Vantor::CActionData;

// Reads an action file image the way the action library does: head, one skipped word, body.
HRESULT LoadActionImage(const std::vector<uint8_t>& bytes, CActionData& data)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    DWORD version = 0;
    if (FAILED(Vantor::SerializeActFileHead(ar, &version))) return E_FAIL;
    try
    {
        uint32_t skipped = 0;
        ar >> skipped;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return data.Serialize(ar, version, 12, static_cast<DWORD>(bytes.size()));
}

struct CondensedLoadScope
{
    explicit CondensedLoadScope(int on) : saved(CActionData::m_bUseCondenseModeLoad)
    {
        CActionData::m_bUseCondenseModeLoad = on;
    }
    ~CondensedLoadScope() { CActionData::m_bUseCondenseModeLoad = saved; }
    int saved;
};
}  // namespace

TEST(VantorActionData, FileLayoutIsHeadSkippedWordThenBody)
{
    // One bone, one frame at 0.5 s, identity matrix, condensed.
    kvtest::Bytes want;
    want.u32(0x54434156).u32(2).u32(8 + 4 + 48).u32(1).u32(1).f32(0.5f);
    const float rows[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    for (const auto& row : rows)
        for (float v : row) want.f32(v);
    const CondensedLoadScope condensed(1);
    CActionData data;
    ASSERT_EQ(LoadActionImage(want.vec(), data), S_OK);
    ASSERT_EQ(data.GetNumFrame(), 1u);
    EXPECT_EQ(data.GetNumMatrixPerFrame(), 1u);
    EXPECT_EQ(data.GetFrameValue(0), 0.5f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(*data.GetMatrixList(), identity);
}

TEST(VantorActionData, FixtureLoadsInBothVersionsWithItsTimesAndRoots)
{
    const CondensedLoadScope condensed(1);
    for (uint32_t version : {1u, 2u})
    {
        SCOPED_TRACE(version);
        CActionData data;
        ASSERT_EQ(LoadActionImage(vfix::ActionBytes(version), data), S_OK);
        ASSERT_EQ(data.GetNumFrame(), vfix::kActionFrames);
        ASSERT_EQ(data.GetNumMatrixPerFrame(), 3u);
        for (uint32_t f = 0; f < vfix::kActionFrames; ++f)
        {
            EXPECT_EQ(data.GetFrameTime()[f], vfix::kActionFrameTimes[f]);
            EXPECT_EQ(data.GetFrameMatrices(f)[0]._41, vfix::kActionRootX[f]);
            EXPECT_EQ(data.GetFrameMatrices(f)[2]._42, 1.0f);
            EXPECT_EQ(data.GetFrameMatrices(f)[2]._44, 1.0f);
        }
        EXPECT_EQ(data.GetFrameMatrices(vfix::kActionFrames), nullptr);
        EXPECT_EQ(data.GetFrameValue(vfix::kActionFrames), 0.0f);
    }
}

TEST(VantorActionData, RefusesBadBodies)
{
    const CondensedLoadScope condensed(1);
    auto body = [](uint32_t perFrame, uint32_t frames, std::vector<float> times)
    {
        kvtest::Bytes b;
        b.u32(0x54434156).u32(2).u32(0).u32(perFrame).u32(frames);
        for (float t : times) b.f32(t);
        b.fill(0, 48 * static_cast<size_t>(perFrame) * times.size());
        return b.vec();
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"no bones", body(0, 1, {0})},
        {"too many bones", body(1025, 1, {0})},
        {"decreasing time", body(1, 2, {0.5f, 0.25f})},
        {"negative time", body(1, 1, {-1.0f})},
        {"not a number", body(1, 1, {std::numeric_limits<float>::quiet_NaN()})},
        {"frames beyond the input", body(1, 0x10000, {0})},
        {"huge matrix count", body(1024, 65536, {})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CActionData data;
        EXPECT_EQ(LoadActionImage(c.bytes, data), E_FAIL);
        EXPECT_EQ(data.GetNumFrame(), 0u);
        EXPECT_EQ(data.GetMatrixList(), nullptr);
    }
    // A wrong magic and an unknown version stop at the head.
    std::vector<uint8_t> bytes = vfix::ActionBytes();
    bytes[0] ^= 1;
    CActionData data;
    EXPECT_EQ(LoadActionImage(bytes, data), E_FAIL);
    bytes = vfix::ActionBytes();
    bytes[4] = 3;
    EXPECT_EQ(LoadActionImage(bytes, data), E_FAIL);
}

TEST(VantorActionData, CondensedBodiesNeedTheCondensedSwitch)
{
    CActionData data;
    {
        const CondensedLoadScope off(0);
        EXPECT_EQ(LoadActionImage(vfix::ActionBytes(2), data), E_FAIL);
        EXPECT_EQ(LoadActionImage(vfix::ActionBytes(1), data), S_OK);
    }
    const CondensedLoadScope on(1);
    EXPECT_EQ(LoadActionImage(vfix::ActionBytes(2), data), S_OK);
}

TEST(VantorActionData, EveryCutOfTheFixtureIsRefused)
{
    const CondensedLoadScope condensed(1);
    for (uint32_t version : {1u, 2u})
    {
        const std::vector<uint8_t> bytes = vfix::ActionBytes(version);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            CActionData data;
            const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            ASSERT_EQ(LoadActionImage(part, data), E_FAIL) << "version " << version << " cut at " << cut;
            ASSERT_EQ(data.GetNumFrame(), 0u);
        }
    }
}

TEST(VantorActionData, ReferencesNeverGoBelowZero)
{
    CActionData data;
    EXPECT_EQ(data.AddRef(), 1);
    EXPECT_EQ(data.AddRef(), 2);
    EXPECT_EQ(data.ReleaseRef(), 1);
    EXPECT_EQ(data.ReleaseRef(), 0);
    EXPECT_EQ(data.ReleaseRef(), 0);
    EXPECT_EQ(data.GetRefCount(), 0);
}
