#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d3d8/D3D8.h"
#include "testing/graphics_libraries.h"

namespace
{
[[maybe_unused]] const bool g_adapterIdPinned = (kvtest::PinGraphicsLibraries(), true);
}

TEST(D3D8AdapterIdentifier, DescribesAdapterZeroWithTheLayersVersion)
{
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    for (DWORD flags : {0u, D3DENUM_NO_WHQL_LEVEL})
    {
        D3DADAPTER_IDENTIFIER8 id;
        std::memset(&id, 0xCD, sizeof id);
        ASSERT_EQ(d3d->GetAdapterIdentifier(0, flags, &id), D3D_OK);
        const std::string description(id.Description, strnlen(id.Description, sizeof id.Description));
        EXPECT_LT(description.size(), sizeof id.Description);  // terminated
        EXPECT_FALSE(description.empty());
        EXPECT_EQ(std::string(id.Driver), "opengl");
        EXPECT_EQ(static_cast<uint64_t>(id.DriverVersion.QuadPart), kD3D8FileVersion);
        EXPECT_EQ(id.DriverVersion.HighPart, (5 << 16) | 1);
        EXPECT_EQ(id.DriverVersion.LowPart, (2600u << 16) | 881u);
        EXPECT_EQ(id.VendorId, 0u);
        EXPECT_EQ(id.WHQLLevel, 0u);
    }
    // The name is read once: a second call answers the same text.
    D3DADAPTER_IDENTIFIER8 a{}, b{};
    d3d->GetAdapterIdentifier(0, 0, &a);
    d3d->GetAdapterIdentifier(0, 0, &b);
    EXPECT_STREQ(a.Description, b.Description);

    D3DADAPTER_IDENTIFIER8 id{};
    EXPECT_EQ(d3d->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->GetAdapterIdentifier(0, 1, &id), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->GetAdapterIdentifier(0, 0, nullptr), D3DERR_INVALIDCALL);
    d3d->Release();
}
