#include <gtest/gtest.h>

#include "d3d8-demo/DemoScene.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"

using d3d8demo::Image;

namespace
{
int Brightness(uint32_t argb)
{
    return kvtest::Channel(argb, 16) + kvtest::Channel(argb, 8) + kvtest::Channel(argb, 0);
}
}  // namespace

TEST(D3D8Demo, HeadlessRunWritesAPictureOfTheScene)
{
    kvtest::TempDir dir;
    std::string shot = dir.File("scene.png");
    const char* argv[] = {"d3d8_demo", "--headless", "--frames", "3", "--shot", shot.c_str(), "--size", "320x240"};
    d3d8demo::DemoOptions options;
    std::string error;
    ASSERT_TRUE(d3d8demo::ParseOptions(8, const_cast<char**>(argv), &options, &error)) << error;
    ASSERT_EQ(d3d8demo::RunDemo(options), 0);
    Image image;
    ASSERT_TRUE(d3d8demo::ReadPng(shot, &image, &error)) << error;
    ASSERT_EQ(image.width, 320u);
    ASSERT_EQ(image.height, 240u);

    // The probes of the last frame, from a scene on a device of the same size.
    kvtest::PixelDevice dev(320, 240);
    d3d8demo::DemoScene scene;
    ASSERT_TRUE(scene.Create(dev.Device(), 320, 240, &error)) << error;
    d3d8demo::Probes p = scene.ProbesFor(2);
    uint32_t sky = image.At(static_cast<uint32_t>(p.background.x), static_cast<uint32_t>(p.background.y));
    EXPECT_TRUE(kvtest::ColorNear(sky, d3d8demo::kFogColor, 3));
    uint32_t box = image.At(static_cast<uint32_t>(p.boxCentre.x), static_cast<uint32_t>(p.boxCentre.y));
    EXPECT_GT(std::abs(Brightness(box) - Brightness(d3d8demo::kFogColor)), 60) << std::hex << box;
    uint32_t lit = image.At(static_cast<uint32_t>(p.litFace.x), static_cast<uint32_t>(p.litFace.y));
    uint32_t shadowed = image.At(static_cast<uint32_t>(p.shadowedFace.x), static_cast<uint32_t>(p.shadowedFace.y));
    EXPECT_GT(Brightness(lit), Brightness(shadowed) + 60) << std::hex << lit << " " << shadowed;
}

TEST(D3D8Demo, OptionsAreChecked)
{
    d3d8demo::DemoOptions options;
    std::string error;
    const char* bad[] = {"d3d8_demo", "--frames", "0"};
    EXPECT_FALSE(d3d8demo::ParseOptions(3, const_cast<char**>(bad), &options, &error));
    const char* unknown[] = {"d3d8_demo", "--fast"};
    EXPECT_FALSE(d3d8demo::ParseOptions(2, const_cast<char**>(unknown), &options, &error));
    EXPECT_NE(error.find("usage"), std::string::npos);
    const char* headless[] = {"d3d8_demo", "--headless"};
    d3d8demo::DemoOptions h;
    ASSERT_TRUE(d3d8demo::ParseOptions(2, const_cast<char**>(headless), &h, &error));
    EXPECT_EQ(h.frames, 1);
}
