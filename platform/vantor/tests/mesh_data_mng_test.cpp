#include <gtest/gtest.h>

#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "vantor/MeshDataMng.h"
#include "vantor/VertexBuffer.h"

namespace
{
struct CallRecord
{
    uintptr_t context, event, mesh, device;
};
std::vector<CallRecord> g_meshRenderCalls;

LONG RecordMeshRender(uintptr_t context, uintptr_t event, uintptr_t mesh, uintptr_t device)
{
    g_meshRenderCalls.push_back({context, event, mesh, device});
    return 0;
}
}  // namespace

TEST(VantorMeshDataMng, CachedPosesKeepTheirVerticesUncachedOnesAreReused)
{
    kvtest::PixelDevice device(8, 8);
    Vantor::CMeshDataMng mng;
    bool fresh = false;
    // With the cache: the same mesh and pose gets its filled buffer back.
    ASSERT_EQ(mng.IsUsingCache(), 1);
    Vantor::CVertexBuffer* a = mng.QueryBuffer(device.Device(), 1, 7, 0, 8, &fresh);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(a->GetNumVertices(), 8u);
    EXPECT_EQ(mng.ReleaseBuffer(1, 7, 0), S_OK);
    EXPECT_EQ(mng.ReleaseBuffer(1, 7, 0), S_FALSE);
    EXPECT_EQ(mng.QueryBuffer(device.Device(), 1, 7, 0, 8, &fresh), a);
    EXPECT_FALSE(fresh);
    mng.ReleaseBuffer(1, 7, 0);
    // Another frame is another buffer; freeing the mesh's data drops both.
    EXPECT_NE(mng.QueryBuffer(device.Device(), 1, 7, 1, 8, &fresh), a);
    mng.ReleaseBuffer(1, 7, 1);
    EXPECT_EQ(mng.GetNumBuffers(), 2u);
    EXPECT_EQ(mng.ReleaseMeshData(1), S_OK);
    EXPECT_EQ(mng.ReleaseMeshData(1), S_FALSE);
    EXPECT_EQ(mng.GetNumBuffers(), 0u);

    // Without the cache a given-back buffer serves the next pose and is always filled.
    mng.EnableCache(0);
    Vantor::CVertexBuffer* b = mng.QueryBuffer(device.Device(), 2, 7, 0, 4, &fresh);
    mng.ReleaseBuffer(2, 7, 0);
    EXPECT_EQ(mng.QueryBuffer(device.Device(), 3, 7, 5, 4, &fresh), b);
    EXPECT_TRUE(fresh);
    mng.ReleaseBuffer(3, 7, 5);
    EXPECT_EQ(mng.QueryBuffer(device.Device(), 3, 7, 5, 4, &fresh), b);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(mng.GetNumBuffers(), 1u);
    EXPECT_EQ(mng.QueryBuffer(nullptr, 4, 7, 0, 6, &fresh), nullptr);
}

TEST(VantorMeshDataMng, ADeviceResetDropsTheKeptBuffersAndMakesThemAgainAfterRestore)
{
    kvtest::PixelDevice device(8, 8);
    Vantor::CMeshDataMng mng;
    bool fresh = false;
    EXPECT_EQ(mng.Invalidate(), S_FALSE);  // not built
    EXPECT_EQ(mng.Restore(), S_FALSE);
    EXPECT_EQ(mng.Build(nullptr), E_FAIL);
    ASSERT_EQ(mng.Build(device.Device()), S_OK);
    EXPECT_EQ(mng.GetDevice(), device.Device());

    ASSERT_NE(mng.QueryBuffer(device.Device(), 1, 0, 0, 8, &fresh), nullptr);
    mng.ReleaseBuffer(1, 0, 0);                                                // kept by the cache
    ASSERT_NE(mng.QueryBuffer(device.Device(), 2, 0, 0, 8, &fresh), nullptr);  // still out
    EXPECT_EQ(mng.GetNumBuffers(), 2u);

    EXPECT_EQ(mng.Invalidate(), S_OK);
    EXPECT_EQ(mng.GetNumBuffers(), 1u);
    EXPECT_EQ(mng.QueryBuffer(device.Device(), 1, 0, 0, 8, &fresh), nullptr);
    EXPECT_EQ(mng.ReleaseBuffer(2, 0, 0), S_OK);  // given back while lost: freed
    EXPECT_EQ(mng.GetNumBuffers(), 0u);

    EXPECT_EQ(mng.Restore(), S_OK);
    ASSERT_NE(mng.QueryBuffer(device.Device(), 1, 0, 0, 8, &fresh), nullptr);
    EXPECT_TRUE(fresh);
    mng.ReleaseBuffer(1, 0, 0);
}

TEST(VantorMeshDataMng, CallbacksRegisteredByNameAreCalledInOrder)
{
    Vantor::CMeshDataMng mng;
    g_meshRenderCalls.clear();
    ASSERT_EQ(mng.RegisterRenderCallBack("test", RecordMeshRender, 0), S_OK);
    ASSERT_EQ(mng.RegisterRenderCallBack("test", RecordMeshRender, 42), S_OK);
    ASSERT_EQ(mng.RegisterRenderCallBack("other", RecordMeshRender, 9), S_OK);
    EXPECT_EQ(mng.RegisterRenderCallBack(nullptr, RecordMeshRender, 9), E_FAIL);
    EXPECT_EQ(mng.RegisterRenderCallBack("x", nullptr, 9), E_FAIL);
    mng.OnRender(Vantor::MESH_RENDER_EVENT_SUBSET, 0x1234, nullptr);
    ASSERT_EQ(g_meshRenderCalls.size(), 3u);
    EXPECT_EQ(g_meshRenderCalls[1].context, 42u);
    EXPECT_EQ(g_meshRenderCalls[1].event, 0x1001u);
    EXPECT_EQ(g_meshRenderCalls[1].mesh, 0x1234u);
    EXPECT_EQ(mng.UnregisterRenderCallBack("test"), S_OK);
    EXPECT_EQ(mng.UnregisterRenderCallBack("test"), S_FALSE);
    g_meshRenderCalls.clear();
    mng.OnRender(Vantor::MESH_RENDER_EVENT_SUBSET, 0, nullptr);
    ASSERT_EQ(g_meshRenderCalls.size(), 1u);
    EXPECT_EQ(g_meshRenderCalls[0].context, 9u);
}
