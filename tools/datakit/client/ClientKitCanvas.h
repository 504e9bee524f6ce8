#pragma once
// A small picture drawn in memory for the client kit's interface: filled rectangles, frames and
// words in a 5 x 7 pixel font (capitals, digits and a few signs; small letters are drawn as
// capitals), saved as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace datakit
{
class KitCanvas
{
public:
    KitCanvas(uint32_t width, uint32_t height, uint32_t color = 0);

    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }
    uint32_t At(uint32_t x, uint32_t y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }

    // Fills the rectangle (clipped to the picture).
    void Fill(int x, int y, int w, int h, uint32_t color);
    // A one-pixel frame along the picture's edges.
    void Frame(uint32_t color);
    // The text with its top-left corner at (x, y), each font pixel `scale` pixels a side.
    void Text(int x, int y, const std::string& text, uint32_t color, int scale = 1);
    // The text centred in the picture.
    void CentredText(const std::string& text, uint32_t color, int scale = 1);

    std::vector<uint8_t> Png() const;

    // The width and height of a text in the font at a scale.
    static int TextWidth(const std::string& text, int scale = 1);
    static int TextHeight(int scale = 1) { return 7 * scale; }

private:
    uint32_t m_Width;
    uint32_t m_Height;
    std::vector<uint32_t> m_Pixels;
};
}  // namespace datakit
