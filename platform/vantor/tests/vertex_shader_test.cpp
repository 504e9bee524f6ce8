#include "vantor/VertexShader.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "vantor/ShaderContext.h"

TEST(VertexShader, CreationFailsWithoutAProgrammableVertexStage)
{
    kvtest::PixelDevice dev(8, 8);
    IDirect3DDevice8* d = dev.Device();
    kvtest::TempDir dir;
    const std::string program = dir.WriteFile("vLight2.vsh", "vs.1.1\nmov oPos, v0\n");
    const std::string empty = dir.WriteFile("empty.vsh", "");
    const std::string missing = dir.File("none.vsh");

    Vantor::CVertexShader shader;
    shader.SetFVF(0x112);
    EXPECT_EQ(shader.GetFVF(), 0x112u);
    IShaderContext ctx;

    struct Case
    {
        DWORD version;
        IDirect3DDevice8* device;
        const char* file;
        HRESULT want;
    };
    const Case cases[] = {
        {0, d, program.c_str(), E_FAIL},  // the device as it reports itself
        {0xFFFE0100u, d, program.c_str(), E_FAIL},
        {0xFFFE0101u, nullptr, program.c_str(), E_FAIL},
        {0xFFFE0101u, d, nullptr, E_FAIL},
        {0xFFFE0101u, d, missing.c_str(), E_FAIL},
        {0xFFFE0101u, d, empty.c_str(), E_FAIL},
        // Claiming 1.1 reads the program, but no device here can take it.
        {0xFFFE0101u, d, program.c_str(), D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases)
    {
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.VertexShaderVersion = c.version;
        D3D8Test_SetCaps(caps);
        EXPECT_EQ(shader.CreateFromFile(c.device, c.file, 1), c.want) << (c.file ? c.file : "null") << c.version;
        EXPECT_EQ(shader.IsCreated(), 0);
        EXPECT_TRUE(shader.GetProgram().empty());
        EXPECT_EQ(shader.Apply(d, &ctx), E_FAIL);
    }
    D3D8Test_ResetCaps();
    shader.Release();
    EXPECT_EQ(shader.IsCreated(), 0);
}
