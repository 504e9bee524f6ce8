#include "d3d8-demo/PngFile.h"

#include <png.h>

#include <cstring>

namespace d3d8demo
{
// libpng's simplified interface, in BGRA byte order: the memory image of A8R8G8B8 values.
bool WritePng(const std::string& path, const Image& image, std::string* error)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_BGRA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
    {
        *error = "cannot write " + path + ": " + png.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Image* image, std::string* error)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
    {
        *error = "cannot read " + path + ": " + png.message;
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384)
    {
        png_image_free(&png);
        *error = "picture size out of range: " + path;
        return false;
    }
    png.format = PNG_FORMAT_BGRA;
    image->width = png.width;
    image->height = png.height;
    image->pixels.assign(size_t(png.width) * png.height, 0);
    if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr))
    {
        *error = "cannot decode " + path + ": " + png.message;
        return false;
    }
    return true;
}
}  // namespace d3d8demo
