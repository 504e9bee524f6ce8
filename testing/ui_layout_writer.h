#pragma once
// Writes small "UIResource.dat" files for the tests: picture tiles, control classes and
// dialog layouts in the file's record layout, the size field set to the length unless a test
// changes it.

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest
{
struct LayoutCtrl
{
    uint32_t classNumber = 0;
    uint32_t width = 10;
    uint32_t height = 10;
    int32_t mouseID = 0;
    int32_t keenVoice = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string name;  // up to 32 bytes; 32 leaves it unterminated
};

struct LayoutDialog
{
    std::string name;
    uint32_t width = 100;
    uint32_t height = 80;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<LayoutCtrl> ctrls;
    // The count written to the head; -1 writes the number of controls.
    int64_t countField = -1;
};

class LayoutWriter
{
public:
    // A tile of texture `texID`, `width` x `height` at (left, top), of a 256 x 256 texture
    // whose coordinates are left 0.
    void AddTile(uint32_t texID, int32_t left, int32_t top, uint32_t width, uint32_t height);
    // The same of a `texWidth` x `texHeight` texture, with its texture coordinates (divided by
    // the texture size minus one, as the driver's) and white corners.
    void AddTile(uint32_t texID, int32_t left, int32_t top, uint32_t width, uint32_t height, uint32_t texWidth,
                 uint32_t texHeight);
    // A class of `kind` whose init record starts with `words`; its 1-based number.
    uint32_t AddClass(uint32_t kind, const std::vector<uint32_t>& words = {});
    void AddDialog(const LayoutDialog& dialog) { m_Dialogs.push_back(dialog); }

    // The file's bytes; sizeDelta is added to the size field, tileCount replaces the tile
    // count when not negative.
    std::vector<uint8_t> Bytes(int64_t sizeDelta = 0, int64_t tileCount = -1) const;
    // Writes the bytes to a file; its path.
    std::string Write(const std::string& path, int64_t sizeDelta = 0, int64_t tileCount = -1) const;

private:
    std::vector<std::vector<uint8_t>> m_Tiles;
    std::vector<std::vector<uint8_t>> m_Classes;
    std::vector<LayoutDialog> m_Dialogs;
};
}  // namespace kvtest
