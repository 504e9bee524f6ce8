#include "jpeg/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace
{
// A smooth picture (JPEG keeps it within a few levels): blue across, green down, red fixed.
std::vector<uint8_t> SmoothPicture(uint32_t width, uint32_t height, uint32_t pad)
{
    std::vector<uint8_t> bytes((width * 3 + pad) * height, 0xEE);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* p = &bytes[y * (width * 3 + pad) + x * 3];
            p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            p[2] = 0x60;
        }
    return bytes;
}
}  // namespace

TEST(Jpeg, WritesAWholePictureThatReadsBackWithinTheLoss)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("shot.jpeg");
    const uint32_t width = 64, height = 48;
    std::vector<uint8_t> picture = SmoothPicture(width, height, 2);

    JPEG_PROPERTIES props;
    ASSERT_EQ(Jpeg_Init(&props), JPEG_OK);
    EXPECT_EQ(props.jquality, 75);
    props.DIBWidth = width;
    props.DIBHeight = height;
    props.DIBPadBytes = 2;
    props.DIBBytes = picture.data();
    props.JPGFile = file.c_str();
    props.JPGWidth = width;
    props.JPGHeight = height;
    ASSERT_EQ(Jpeg_Process(&props, JPEG_MODE_WRITE_WHOLE_IMAGE), JPEG_OK);
    Jpeg_Free(&props);
    EXPECT_EQ(dir.ReadFile("shot.jpeg").substr(0, 2), std::string("\xFF\xD8"));

    JPEG_PROPERTIES in;
    Jpeg_Init(&in);
    in.JPGFile = file.c_str();
    ASSERT_EQ(Jpeg_Process(&in, JPEG_MODE_READ_WHOLE_IMAGE), JPEG_OK);
    EXPECT_EQ(in.JPGWidth, width);
    EXPECT_EQ(in.JPGHeight, height);
    std::vector<uint8_t> back(width * height * 3);
    in.DIBBytes = back.data();
    in.DIBBytesSize = static_cast<uint32_t>(back.size()) - 1;
    EXPECT_EQ(Jpeg_Process(&in, JPEG_MODE_READ_WHOLE_IMAGE), JPEG_ERR_BUFFER);
    in.DIBBytesSize = static_cast<uint32_t>(back.size());
    ASSERT_EQ(Jpeg_Process(&in, JPEG_MODE_READ_WHOLE_IMAGE), JPEG_OK);
    int worst = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width * 3; ++x)
            worst = std::max(worst, std::abs(int(back[y * width * 3 + x]) - int(picture[y * (width * 3 + 2) + x])));
    EXPECT_LE(worst, 12);
}

TEST(Jpeg, RefusesBadRecordsAndDamagedFiles)
{
    kvtest::TempDir dir;
    uint8_t pixel[3] = {1, 2, 3};
    const std::string out = dir.File("x.jpeg");
    JPEG_PROPERTIES props;
    EXPECT_EQ(Jpeg_Process(&props, JPEG_MODE_WRITE_WHOLE_IMAGE), JPEG_ERR_ARGS);  // not initialised
    Jpeg_Init(&props);
    props.JPGFile = out.c_str();
    props.DIBBytes = pixel;
    props.DIBWidth = props.DIBHeight = 1;
    props.JPGWidth = 2;  // wider than the DIB
    props.JPGHeight = 1;
    EXPECT_EQ(Jpeg_Process(&props, JPEG_MODE_WRITE_WHOLE_IMAGE), JPEG_ERR_ARGS);
    props.JPGWidth = 1;
    EXPECT_EQ(Jpeg_Process(&props, 99), JPEG_ERR_ARGS);
    const std::string missing = dir.File("no/such/folder/x.jpeg");
    props.JPGFile = missing.c_str();
    EXPECT_EQ(Jpeg_Process(&props, JPEG_MODE_WRITE_WHOLE_IMAGE), JPEG_ERR_FILE);

    for (const std::string& bytes : {std::string(), std::string("\xFF\xD8\xFF\xE0garbage", 11), std::string(300, 'x')})
    {
        const std::string bad = dir.WriteFile("bad.jpeg", bytes);
        JPEG_PROPERTIES in;
        Jpeg_Init(&in);
        in.JPGFile = bad.c_str();
        EXPECT_EQ(Jpeg_Process(&in, JPEG_MODE_READ_WHOLE_IMAGE), JPEG_ERR_DATA);
    }
}
