#pragma once
// PNG files of 8-bit RGBA pixels, top row first.

#include <cstdint>
#include <string>
#include <vector>

namespace d3d8demo
{
struct Image
{
    uint32_t width = 0;
    uint32_t height = 0;
    // A8R8G8B8 values, row by row from the top.
    std::vector<uint32_t> pixels;
    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

bool WritePng(const std::string& path, const Image& image, std::string* error);
bool ReadPng(const std::string& path, Image* image, std::string* error);
}  // namespace d3d8demo
