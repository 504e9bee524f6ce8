#include "testing/ui_layout_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace kvtest
{
namespace
{
constexpr float kOne = 1.0f;

void PutLayoutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutLayoutName(std::vector<uint8_t>& out, const std::string& name)
{
    uint8_t field[32] = {};
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), 32));
    out.insert(out.end(), field, field + 32);
}
}  // namespace

void LayoutWriter::AddTile(uint32_t texID, int32_t left, int32_t top, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> r;
    PutLayoutU32(r, 1);
    PutLayoutU32(r, texID);
    PutLayoutU32(r, static_cast<uint32_t>(left));
    PutLayoutU32(r, static_cast<uint32_t>(top));
    PutLayoutU32(r, width);
    PutLayoutU32(r, height);
    PutLayoutU32(r, 256);
    PutLayoutU32(r, 256);
    r.resize(196, 0);
    // Texture-manager type 1 at byte 160.
    r[160] = 1;
    m_Tiles.push_back(r);
}

void LayoutWriter::AddTile(uint32_t texID, int32_t left, int32_t top, uint32_t width, uint32_t height,
                           uint32_t texWidth, uint32_t texHeight)
{
    AddTile(texID, left, top, width, height);
    std::vector<uint8_t>& r = m_Tiles.back();
    for (int i = 0; i < 4; ++i)
    {
        r[24 + i] = static_cast<uint8_t>(texWidth >> (8 * i));
        r[28 + i] = static_cast<uint8_t>(texHeight >> (8 * i));
    }
    // Corners bottom-left, top-left, bottom-right, top-right: 28 bytes each from byte 44, the
    // colour at 16 and u, v at 20 and 24. As the driver's own tiles, they divide by the texture
    // size minus one: by the size, every pixel centre would fall on a texel edge and pick either
    // texel, dropping and doubling columns and rows of the picture.
    const auto divisor = [](uint32_t size) { return size > 1 ? static_cast<float>(size - 1) : 1.0f; };
    const float l = static_cast<float>(left) / divisor(texWidth);
    const float t = static_cast<float>(top) / divisor(texHeight);
    const float rt = static_cast<float>(left + static_cast<int32_t>(width)) / divisor(texWidth);
    const float b = static_cast<float>(top + static_cast<int32_t>(height)) / divisor(texHeight);
    const float uv[4][2] = {{l, b}, {l, t}, {rt, b}, {rt, t}};
    for (int i = 0; i < 4; ++i)
    {
        uint8_t* v = r.data() + 44 + 28 * i;
        const uint32_t white = 0xFFFFFFFFu;
        std::memcpy(v + 12, &kOne, 4);
        std::memcpy(v + 16, &white, 4);
        std::memcpy(v + 20, &uv[i][0], 4);
        std::memcpy(v + 24, &uv[i][1], 4);
    }
}

uint32_t LayoutWriter::AddClass(uint32_t kind, const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> r;
    PutLayoutU32(r, 0xAAAAAAAAu);
    PutLayoutU32(r, kind);
    r.resize(52, 0xCC);
    for (uint32_t w : words) PutLayoutU32(r, w);
    r.resize(116, 0);
    m_Classes.push_back(r);
    return static_cast<uint32_t>(m_Classes.size());
}

std::vector<uint8_t> LayoutWriter::Bytes(int64_t sizeDelta, int64_t tileCount) const
{
    std::vector<uint8_t> out;
    PutLayoutU32(out, 0x12345678u);
    PutLayoutU32(out, 0);  // size, set below
    PutLayoutU32(out, 1);
    PutLayoutU32(out, static_cast<uint32_t>(tileCount >= 0 ? tileCount : static_cast<int64_t>(m_Tiles.size())));
    PutLayoutU32(out, static_cast<uint32_t>(m_Classes.size()));
    PutLayoutU32(out, static_cast<uint32_t>(m_Dialogs.size()));
    out.resize(40, 0xEE);
    for (const auto& t : m_Tiles) out.insert(out.end(), t.begin(), t.end());
    for (const auto& c : m_Classes) out.insert(out.end(), c.begin(), c.end());
    for (const LayoutDialog& d : m_Dialogs)
    {
        PutLayoutU32(out,
                     static_cast<uint32_t>(d.countField >= 0 ? d.countField : static_cast<int64_t>(d.ctrls.size())));
        PutLayoutU32(out, d.width);
        PutLayoutU32(out, d.height);
        PutLayoutU32(out, static_cast<uint32_t>(d.x));
        PutLayoutU32(out, static_cast<uint32_t>(d.y));
        PutLayoutName(out, d.name);
        for (const LayoutCtrl& c : d.ctrls)
        {
            PutLayoutU32(out, 0xBBBBBBBBu);
            PutLayoutU32(out, c.classNumber);
            PutLayoutU32(out, c.width);
            PutLayoutU32(out, c.height);
            PutLayoutU32(out, static_cast<uint32_t>(c.mouseID));
            PutLayoutU32(out, static_cast<uint32_t>(c.keenVoice));
            PutLayoutU32(out, static_cast<uint32_t>(c.x));
            PutLayoutU32(out, static_cast<uint32_t>(c.y));
            PutLayoutName(out, c.name);
        }
    }
    const uint32_t size = static_cast<uint32_t>(static_cast<int64_t>(out.size()) + sizeDelta);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
}

std::string LayoutWriter::Write(const std::string& path, int64_t sizeDelta, int64_t tileCount) const
{
    const std::vector<uint8_t> bytes = Bytes(sizeDelta, tileCount);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}
}  // namespace kvtest
