#include "system/sceneobj/SceneObjDiffuse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"

namespace
{
constexpr DWORD kDiffuseCode = 0xE0010000u;

void PutRun(std::vector<uint8_t>& code, uint16_t colour, uint8_t repeat)
{
    code.push_back(static_cast<uint8_t>(colour & 0xFF));
    code.push_back(static_cast<uint8_t>(colour >> 8));
    code.push_back(repeat);
}

// Runs over `count` values read by `at(i)`; `pack` turns a value into its 16-bit colour.
template <class At, class Pack>
HRESULT EncodeRuns(DWORD count, At at, Pack pack, std::vector<uint8_t>& code, WORD& codeSize, WORD& vertexCount)
{
    code.clear();
    codeSize = 0;
    vertexCount = 0;
    if (count == 0 || count > 0xFFFFu) return E_FAIL;
    auto current = at(0);
    DWORD repeat = 0;
    for (DWORD i = 1; i < count; ++i)
    {
        const auto value = at(i);
        if (value == current && repeat < 255)
        {
            ++repeat;
            continue;
        }
        PutRun(code, pack(current), static_cast<uint8_t>(repeat));
        if (code.size() / 3 >= kMaxDiffuseRuns)
        {
            code.clear();
            return E_FAIL;
        }
        current = value;
        repeat = 0;
    }
    PutRun(code, pack(current), static_cast<uint8_t>(repeat));
    codeSize = static_cast<WORD>(code.size());
    vertexCount = static_cast<WORD>(count);
    return S_OK;
}

void WriteVertexColour(STressVerticesEntry* entry, DWORD i, DWORD argb)
{
    uint8_t* p = reinterpret_cast<uint8_t*>(entry->pDiffuse) + static_cast<size_t>(i) * entry->dwStride;
    std::memcpy(p, &argb, 4);
}

// A run-length code read one run at a time; Next gives the colour of the next vertex, or
// false when the code is used up.
class DiffuseRunCursor
{
public:
    DiffuseRunCursor(const uint8_t* code, WORD size) : m_code(code), m_size(code ? size : 0) {}
    bool Next(uint16_t& colour)
    {
        if (m_left == 0)
        {
            if (m_pos + 3 > m_size) return false;
            m_colour = static_cast<uint16_t>(m_code[m_pos] | (m_code[m_pos + 1] << 8));
            m_left = static_cast<DWORD>(m_code[m_pos + 2]) + 1;
            m_pos += 3;
        }
        --m_left;
        colour = m_colour;
        return true;
    }

private:
    const uint8_t* m_code;
    DWORD m_size;
    DWORD m_pos = 0;
    DWORD m_left = 0;
    uint16_t m_colour = 0;
};

struct DiffuseBlendTables
{
    std::array<std::array<uint8_t, 256>, 32> weighted{};
    std::array<std::array<uint8_t, 256>, 32> rest{};
    DiffuseBlendTables()
    {
        for (int c = 0; c < 32; ++c)
            for (int f = 0; f < 256; ++f)
            {
                weighted[c][f] = static_cast<uint8_t>(c * f * 8 / 255);
                rest[c][f] = static_cast<uint8_t>(std::trunc((1.0 - f / 255.0) * c * 8));
            }
    }
};

const DiffuseBlendTables& BlendTables()
{
    static const DiffuseBlendTables tables;
    return tables;
}

[[noreturn]] void BadDiffuseRecord()
{
    throw CBXArchiveException(CBXArchiveException::endOfFile);
}

uint8_t FloatToColourByte(float f)
{
    if (f >= 1.0f) return 255;
    if (f <= 0.0f) return 0;
    const long v = std::lround(f * 255.0f + 0.5f);
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

// Codes 16-bit colours into the frame; a frame that needs too many runs stays empty.
void EncodePlainInto(SSceneObjDiffuseFrameInfo& frame, const std::vector<uint16_t>& colours)
{
    frame.DeleteDiffuseArray();
    if (colours.empty()) return;
    CDiffuseInfoEncoder555 encoder(colours.data(), static_cast<DWORD>(colours.size()));
    if (FAILED(encoder.Encode(frame.m_Data, frame.m_wEncodedSize, frame.m_wNumVertices)))
    {
        OutputError(kDiffuseCode, __FILE__, __LINE__, "SSceneObjDiffuseFrameInfo: %u vertices need more than %u runs",
                    static_cast<unsigned>(colours.size()), static_cast<unsigned>(kMaxDiffuseRuns));
        frame.DeleteDiffuseArray();
    }
}
}  // namespace

uint16_t PackDiffuse555(DWORD argb)
{
    const DWORD a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<uint16_t>((a > 128 ? 0x8000u : 0u) | (((r * 32) >> 8) << 10) | (((g * 32) >> 8) << 5) |
                                 ((b * 32) >> 8));
}

DWORD ExpandDiffuse555(uint16_t c)
{
    const DWORD r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
    return 0xFF000000u | (r << 19) | (g << 11) | (b << 3);
}

CDiffuseInfoEncoder32::CDiffuseInfoEncoder32(const STressVerticesEntry* entry)
{
    if (!entry) return;
    m_pDiffuse = reinterpret_cast<const uint8_t*>(entry->pDiffuse);
    m_dwNumVertices = entry->dwNumVertices;
    m_dwStride = entry->dwStride;
}

HRESULT CDiffuseInfoEncoder32::Encode(std::vector<uint8_t>& code, WORD& codeSize, WORD& vertexCount) const
{
    const uint8_t* base = m_pDiffuse;
    const DWORD stride = m_dwStride;
    if (!base)
    {
        code.clear();
        codeSize = vertexCount = 0;
        return E_FAIL;
    }
    auto at = [base, stride](DWORD i)
    {
        DWORD v;
        std::memcpy(&v, base + static_cast<size_t>(i) * stride, 4);
        return v;
    };
    return EncodeRuns(m_dwNumVertices, at, PackDiffuse555, code, codeSize, vertexCount);
}

HRESULT CDiffuseInfoEncoder555::Encode(std::vector<uint8_t>& code, WORD& codeSize, WORD& vertexCount) const
{
    const uint16_t* colours = m_pColours;
    if (!colours)
    {
        code.clear();
        codeSize = vertexCount = 0;
        return E_FAIL;
    }
    return EncodeRuns(
        m_dwCount, [colours](DWORD i) { return colours[i]; }, [](uint16_t c) { return c; }, code, codeSize,
        vertexCount);
}

void SSceneObjDiffuseFrameInfo::NewDiffuseArray(WORD count)
{
    m_Data.assign(static_cast<size_t>(count) * 2, 0xFF);
    m_wEncodedSize = 0;
    m_wNumVertices = count;
}

void SSceneObjDiffuseFrameInfo::DeleteDiffuseArray()
{
    m_Data.clear();
    m_Data.shrink_to_fit();
    m_wEncodedSize = 0;
    m_wNumVertices = 0;
}

void SSceneObjDiffuseFrameInfo::InitFromVerticesEntry(const STressVerticesEntry* entry)
{
    DeleteDiffuseArray();
    if (!entry || !entry->dwNumVertices || !entry->pDiffuse) return;
    CDiffuseInfoEncoder32 encoder(entry);
    if (FAILED(encoder.Encode(m_Data, m_wEncodedSize, m_wNumVertices)))
    {
        OutputError(kDiffuseCode, __FILE__, __LINE__,
                    "SSceneObjDiffuseFrameInfo: the colours of %u vertices do not fit a frame",
                    static_cast<unsigned>(entry->dwNumVertices));
        DeleteDiffuseArray();
    }
}

void SSceneObjDiffuseFrameInfo::ApplyToVerticesEntry(STressVerticesEntry* entry) const
{
    if (!entry || !entry->pDiffuse || m_Data.empty() || !m_wNumVertices || m_wNumVertices != entry->dwNumVertices)
        return;
    if (m_wEncodedSize)
    {
        DiffuseRunCursor runs(m_Data.data(), static_cast<WORD>(std::min<size_t>(m_wEncodedSize, m_Data.size())));
        uint16_t colour = 0;
        for (DWORD i = 0; i < m_wNumVertices && runs.Next(colour); ++i)
            WriteVertexColour(entry, i, ExpandDiffuse555(colour));
        return;
    }
    const DWORD count = static_cast<DWORD>(std::min<size_t>(m_wNumVertices, m_Data.size() / 2));
    for (DWORD i = 0; i < count; ++i)
    {
        uint16_t c;
        std::memcpy(&c, m_Data.data() + static_cast<size_t>(i) * 2, 2);
        WriteVertexColour(entry, i, ExpandDiffuse555(c));
    }
}

void SSceneObjDiffuseFrameInfo::Serialize(CBXArchive& ar, uint8_t version)
{
    if (ar.IsStoring())
    {
        if (m_wNumVertices && !m_wEncodedSize)
        {
            std::vector<uint16_t> colours(m_wNumVertices, 0xFFFF);
            if (!m_Data.empty())
                std::memcpy(colours.data(), m_Data.data(), std::min<size_t>(m_Data.size(), colours.size() * 2));
            EncodePlainInto(*this, colours);
        }
        ar << static_cast<uint16_t>(m_wNumVertices);
        if (!m_wNumVertices) return;
        ar << static_cast<uint16_t>(m_wEncodedSize);
        if (m_wEncodedSize) ar.Write(m_Data.data(), m_wEncodedSize);
        return;
    }
    DeleteDiffuseArray();
    if (version == 0 || version == 234)
    {
        uint32_t count = 0;
        if (version == 234)
        {
            uint32_t ignored = 0;
            uint16_t count16 = 0;
            ar >> ignored >> count16;
            count = count16;
        }
        else
        {
            ar >> count;
            if (count > 0xFFFFu) BadDiffuseRecord();
        }
        std::vector<uint16_t> colours;
        colours.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            if (version == 234)
            {
                uint32_t argb = 0;
                ar >> argb;
                colours.push_back(PackDiffuse555(argb));
            }
            else
            {
                uint16_t c = 0;
                ar >> c;
                colours.push_back(c);
            }
        }
        EncodePlainInto(*this, colours);
        return;
    }
    uint16_t count = 0;
    ar >> count;
    if (version == 1)
    {
        std::vector<uint8_t> code;
        DWORD covered = 0;
        while (covered < count)
        {
            uint16_t colour = 0;
            uint8_t repeat = 0;
            ar >> colour >> repeat;
            if (code.size() / 3 >= kMaxDiffuseRuns) BadDiffuseRecord();
            PutRun(code, colour, repeat);
            covered += static_cast<DWORD>(repeat) + 1;
        }
        m_Data = std::move(code);
        m_wNumVertices = count;
        m_wEncodedSize = static_cast<WORD>(m_Data.size());
        return;
    }
    if (!count) return;
    uint16_t size = 0;
    ar >> size;
    m_wNumVertices = count;
    m_wEncodedSize = size;
    if (size)
    {
        m_Data.resize(size);
        ar.Read(m_Data.data(), size);
    }
}

void SSceneObjDiffuseInfo::NewFramesArray(DWORD count)
{
    m_Frames.clear();
    m_Frames.resize(count);
}

void SSceneObjDiffuseInfo::DeleteFramesArray()
{
    m_Frames.clear();
    m_Frames.shrink_to_fit();
}

void SSceneObjDiffuseInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        const uint16_t count = static_cast<uint16_t>(std::min<size_t>(m_Frames.size(), 0xFFFFu));
        ar << kVersion << count;
        for (uint16_t i = 0; i < count; ++i) m_Frames[i].Serialize(ar, kVersion);
        return;
    }
    uint8_t version = 0;
    ar >> version;
    std::vector<SSceneObjDiffuseFrameInfo> frames;
    int32_t handle = -2;
    if (version == 233)
    {
        uint8_t ignored[3];
        uint32_t count = 0;
        ar.Read(ignored, 3);
        ar >> handle >> count;
        if (count > 0xFFFFu) BadDiffuseRecord();
        std::vector<uint16_t> colours;
        colours.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            float rgba[4];
            ar >> rgba[0] >> rgba[1] >> rgba[2] >> rgba[3];
            const DWORD argb = (static_cast<DWORD>(FloatToColourByte(rgba[3])) << 24) |
                               (static_cast<DWORD>(FloatToColourByte(rgba[0])) << 16) |
                               (static_cast<DWORD>(FloatToColourByte(rgba[1])) << 8) | FloatToColourByte(rgba[2]);
            colours.push_back(PackDiffuse555(argb));
        }
        frames.emplace_back();
        EncodePlainInto(frames.back(), colours);
    }
    else if (version == 234)
    {
        uint8_t ignored[3];
        uint32_t count = 0;
        ar.Read(ignored, 3);
        ar >> handle >> count;
        // frames are read one by one: a count the bytes cannot hold ends at the file's end
        for (uint32_t i = 0; i < count; ++i)
        {
            frames.emplace_back();
            frames.back().Serialize(ar, version);
        }
    }
    else if (version <= 232)
    {
        if (version < 2) ar >> handle;
        uint16_t count = 0;
        ar >> count;
        for (uint16_t i = 0; i < count; ++i)
        {
            frames.emplace_back();
            frames.back().Serialize(ar, version);
        }
    }
    else
    {
        BadDiffuseRecord();
    }
    m_nMeshContainer = handle;
    m_Frames = std::move(frames);
}

void BlendDiffuseCodes(const uint8_t* code1, WORD size1, const uint8_t* code2, WORD size2, WORD vertexCount,
                       uint8_t factor, STressVerticesEntry* entry)
{
    if (!entry || !entry->pDiffuse) return;
    const DiffuseBlendTables& t = BlendTables();
    DiffuseRunCursor first(code1, size1), second(code2, size2);
    const DWORD count = std::min<DWORD>(vertexCount, entry->dwNumVertices);
    for (DWORD i = 0; i < count; ++i)
    {
        uint16_t a = 0, b = 0;
        if (!first.Next(a) || !second.Next(b)) return;
        const DWORD r = t.weighted[(a >> 10) & 31][factor] + t.rest[(b >> 10) & 31][factor];
        const DWORD g = t.weighted[(a >> 5) & 31][factor] + t.rest[(b >> 5) & 31][factor];
        const DWORD bl = t.weighted[a & 31][factor] + t.rest[b & 31][factor];
        WriteVertexColour(entry, i, 0xFF000000u | (r << 16) | (g << 8) | bl);
    }
}
