#include "vantor/VertexShader.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "vantor/ShaderContext.h"

TEST(VertexShader, CreatesFromAReadableFileAndAppliesItsContext)
{
    kvtest::PixelDevice dev(8, 8);
    IDirect3DDevice8* d = dev.Device();
    kvtest::TempDir dir;
    const std::string program = dir.WriteFile("vLight2.vsh", "vs.1.1\nmov oPos, v0\n");
    const std::string empty = dir.WriteFile("empty.vsh", "");

    Vantor::CVertexShader shader;
    shader.SetFVF(0x112);
    EXPECT_EQ(shader.GetFVF(), 0x112u);
    IShaderContext ctx;
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 1, 2, 3);
    ASSERT_EQ(ctx.SetTransform(IShaderContext::kWorld, &world), S_OK);
    EXPECT_EQ(shader.Apply(d, &ctx), E_FAIL);  // not created

    struct Case
    {
        IDirect3DDevice8* device;
        const char* file;
        HRESULT want;
    };
    const std::string missing = dir.File("none.vsh");
    const Case cases[] = {{nullptr, program.c_str(), E_FAIL},
                          {d, nullptr, E_FAIL},
                          {d, missing.c_str(), E_FAIL},
                          {d, empty.c_str(), E_FAIL},
                          {d, program.c_str(), S_OK}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(shader.CreateFromFile(c.device, c.file, 1), c.want) << (c.file ? c.file : "null");
        EXPECT_EQ(shader.IsCreated(), c.want == S_OK ? 1 : 0);
    }
    EXPECT_EQ(std::string(shader.GetProgram().begin(), shader.GetProgram().end()), "vs.1.1\nmov oPos, v0\n");

    EXPECT_EQ(shader.Apply(nullptr, &ctx), E_FAIL);
    EXPECT_EQ(shader.Apply(d, nullptr), E_FAIL);
    ASSERT_EQ(shader.Apply(d, &ctx), S_OK);
    D3DMATRIX now;
    d->GetTransform(D3DTS_WORLD, &now);
    EXPECT_EQ(D3DXMATRIX(now), world);

    shader.Release();
    EXPECT_EQ(shader.IsCreated(), 0);
    EXPECT_TRUE(shader.GetProgram().empty());
    EXPECT_EQ(shader.Apply(d, &ctx), E_FAIL);
}
