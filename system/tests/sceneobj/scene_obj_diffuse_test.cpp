#include "system/sceneobj/SceneObjDiffuse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "testing/base/error_log_capture.h"

namespace
{
using Bytes = std::vector<uint8_t>;

template <class F>
Bytes StoreDiffuse(F&& serialize)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(256, 256), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        serialize(ar);
        ar.Close();
    }
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// False when the read throws.
template <class F>
bool LoadDiffuse(const Bytes& bytes, F&& serialize)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        serialize(ar);
        return true;
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
}

void Put16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v)
{
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
}
void PutFloat(Bytes& b, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(b, v);
}

// Vertices of 12 bytes with their colour at offset 4.
struct Vertices
{
    explicit Vertices(DWORD n) : raw(static_cast<size_t>(n) * 12, 0) { entry = {12, n, At(0)}; }
    DWORD* At(DWORD i) { return reinterpret_cast<DWORD*>(raw.data() + static_cast<size_t>(i) * 12 + 4); }
    DWORD Colour(DWORD i)
    {
        DWORD v;
        std::memcpy(&v, raw.data() + static_cast<size_t>(i) * 12 + 4, 4);
        return v;
    }
    void Set(DWORD i, DWORD c) { std::memcpy(raw.data() + static_cast<size_t>(i) * 12 + 4, &c, 4); }
    alignas(4) std::vector<uint8_t> raw;
    STressVerticesEntry entry;
};

TEST(SceneObjDiffuse, ColoursPackAndExpand)
{
    struct Case
    {
        DWORD argb;
        uint16_t packed;
    } cases[] = {{0x80FF0000u, 0x7C00}, {0x81FF0000u, 0xFC00}, {0xFF00FF00u, 0x83E0},
                 {0x000000FFu, 0x001F}, {0xFF070707u, 0x8000}, {0x00080808u, 0x0421}};
    for (const Case& c : cases) EXPECT_EQ(PackDiffuse555(c.argb), c.packed) << std::hex << c.argb;
    EXPECT_EQ(ExpandDiffuse555(0x7FFF), 0xFFF8F8F8u);
    EXPECT_EQ(ExpandDiffuse555(0x0000), 0xFF000000u);
    EXPECT_EQ(ExpandDiffuse555(0x8421), 0xFF080808u);
}

TEST(SceneObjDiffuse, EncodersMakeRunsOfAtMost256Vertices)
{
    std::vector<uint16_t> same(300, 0x7C00);
    Bytes code;
    WORD size = 0, count = 0;
    ASSERT_EQ(CDiffuseInfoEncoder555(same.data(), 300).Encode(code, size, count), S_OK);
    EXPECT_EQ(code, (Bytes{0x00, 0x7C, 0xFF, 0x00, 0x7C, 0x2B}));
    EXPECT_EQ(size, 6);
    EXPECT_EQ(count, 300);

    ASSERT_EQ(CDiffuseInfoEncoder555(same.data(), 1).Encode(code, size, count), S_OK);
    EXPECT_EQ(code, (Bytes{0x00, 0x7C, 0x00}));

    // Raw 32-bit colours that pack alike still start new runs.
    Vertices v(4);
    v.Set(0, 0xFFFF0000u);
    v.Set(1, 0xFFFF0001u);
    v.Set(2, 0xFFFF0001u);
    v.Set(3, 0x80FF0000u);
    ASSERT_EQ(CDiffuseInfoEncoder32(&v.entry).Encode(code, size, count), S_OK);
    EXPECT_EQ(code, (Bytes{0x00, 0xFC, 0x00, 0x00, 0xFC, 0x01, 0x00, 0x7C, 0x00}));
    EXPECT_EQ(count, 4);

    const STressVerticesEntry none{12, 0, nullptr};
    EXPECT_EQ(CDiffuseInfoEncoder32(&none).Encode(code, size, count), E_FAIL);
}

TEST(SceneObjDiffuse, TooManyRunsAreNotStoredAndReported)
{
    kvtest::ErrorLogCapture log;
    std::vector<uint16_t> alternating(2 * kMaxDiffuseRuns + 2);
    for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = static_cast<uint16_t>(i & 1);
    Bytes code;
    WORD size = 1, count = 1;
    EXPECT_EQ(CDiffuseInfoEncoder555(alternating.data(), kMaxDiffuseRuns).Encode(code, size, count), S_OK);
    EXPECT_EQ(size, 3 * kMaxDiffuseRuns);
    EXPECT_EQ(CDiffuseInfoEncoder555(alternating.data(), kMaxDiffuseRuns + 1).Encode(code, size, count), E_FAIL);
    EXPECT_TRUE(code.empty());
    EXPECT_EQ(size, 0);

    SSceneObjDiffuseFrameInfo frame;
    frame.NewDiffuseArray(static_cast<WORD>(alternating.size()));
    std::memcpy(frame.GetPlainColours(), alternating.data(), alternating.size() * 2);
    const Bytes stored = StoreDiffuse([&](CBXArchive& ar) { frame.Serialize(ar, 2); });
    EXPECT_EQ(stored, (Bytes{0, 0}));
    ASSERT_FALSE(log.Lines().empty());
}

TEST(SceneObjDiffuse, FramesApplyOnlyToAMatchingEntry)
{
    Vertices src(300);
    for (DWORD i = 0; i < 300; ++i) src.Set(i, i < 200 ? 0xFF102030u : 0x00FFFFFFu);
    SSceneObjDiffuseFrameInfo frame;
    frame.InitFromVerticesEntry(&src.entry);
    ASSERT_TRUE(frame.IsEncoded());
    EXPECT_EQ(frame.m_wEncodedSize, 6);

    Vertices out(300);
    frame.ApplyToVerticesEntry(&out.entry);
    EXPECT_EQ(out.Colour(0), 0xFF102030u & 0xFFF8F8F8u);
    EXPECT_EQ(out.Colour(199), 0xFF102030u & 0xFFF8F8F8u);
    EXPECT_EQ(out.Colour(200), 0xFFF8F8F8u);
    EXPECT_EQ(out.Colour(299), 0xFFF8F8F8u);

    Vertices shorter(299);
    frame.ApplyToVerticesEntry(&shorter.entry);
    for (DWORD i = 0; i < 299; ++i) ASSERT_EQ(shorter.Colour(i), 0u);

    SSceneObjDiffuseFrameInfo plain;
    plain.NewDiffuseArray(3);
    plain.GetPlainColours()[1] = 0x7C00;
    Vertices three(3);
    plain.ApplyToVerticesEntry(&three.entry);
    EXPECT_EQ(three.Colour(0), 0xFFF8F8F8u);
    EXPECT_EQ(three.Colour(1), 0xFFF80000u);

    const STressVerticesEntry noColours{12, 300, nullptr};
    frame.InitFromVerticesEntry(&noColours);
    EXPECT_FALSE(frame.IsEncoded());
    EXPECT_EQ(frame.m_wNumVertices, 0);
}

// Bytes of an info record in each version the reader takes, and the colours its one frame
// gives (vertex count 3).
struct VersionCase
{
    const char* name;
    Bytes bytes;
    int32_t handle;
    DWORD colours[3];
};

std::vector<VersionCase> VersionCases()
{
    std::vector<VersionCase> cases;
    {
        Bytes b{0};
        Put32(b, 7);
        Put16(b, 1);
        Put32(b, 3);
        Put16(b, 0x7C00);
        Put16(b, 0x7C00);
        Put16(b, 0x001F);
        cases.push_back({"v0", b, 7, {0xFFF80000u, 0xFFF80000u, 0xFF0000F8u}});
    }
    {
        Bytes b{1};
        Put32(b, 8);
        Put16(b, 1);
        Put16(b, 3);
        Put16(b, 0x03E0);
        b.push_back(1);
        Put16(b, 0x7FFF);
        b.push_back(0);
        cases.push_back({"v1", b, 8, {0xFF00F800u, 0xFF00F800u, 0xFFF8F8F8u}});
    }
    {
        Bytes b{2};
        Put16(b, 1);
        Put16(b, 3);
        Put16(b, 3);
        Put16(b, 0x001F);
        b.push_back(2);
        cases.push_back({"v2", b, -2, {0xFF0000F8u, 0xFF0000F8u, 0xFF0000F8u}});
    }
    {
        Bytes b{233, 1, 2, 3};
        Put32(b, 9);
        Put32(b, 3);
        for (float f : {1.5f, 0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f}) PutFloat(b, f);
        cases.push_back({"v233", b, 9, {0xFFF80000u, 0xFF000080u, 0xFF808080u}});
    }
    {
        Bytes b{234, 0, 0, 0};
        Put32(b, 10);
        Put32(b, 1);
        Put32(b, 0xDEADBEEF);
        Put16(b, 3);
        Put32(b, 0xFF00FF00u);
        Put32(b, 0xFFFF0000u);
        Put32(b, 0xFF0000FFu);
        cases.push_back({"v234", b, 10, {0xFF00F800u, 0xFFF80000u, 0xFF0000F8u}});
    }
    return cases;
}

TEST(SceneObjDiffuse, EveryRecordVersionReads)
{
    for (const VersionCase& c : VersionCases())
    {
        SCOPED_TRACE(c.name);
        SSceneObjDiffuseInfo info;
        ASSERT_TRUE(LoadDiffuse(c.bytes, [&](CBXArchive& ar) { info.Serialize(ar); }));
        EXPECT_EQ(info.m_nMeshContainer, c.handle);
        ASSERT_EQ(info.GetNumFrames(), 1u);
        EXPECT_TRUE(info.GetFrame(0)->IsEncoded());
        Vertices out(3);
        info.GetFrame(0)->ApplyToVerticesEntry(&out.entry);
        for (DWORD i = 0; i < 3; ++i) EXPECT_EQ(out.Colour(i), c.colours[i]) << i;

        // Written back in the current form, it reads the same.
        const Bytes again = StoreDiffuse([&](CBXArchive& ar) { info.Serialize(ar); });
        ASSERT_EQ(again[0], 2);
        SSceneObjDiffuseInfo reread;
        ASSERT_TRUE(LoadDiffuse(again, [&](CBXArchive& ar) { reread.Serialize(ar); }));
        EXPECT_EQ(reread.m_nMeshContainer, -2);
        EXPECT_EQ(reread.GetFrame(0)->m_Data, info.GetFrame(0)->m_Data);

        // Every prefix is refused without reading past it.
        for (size_t n = 0; n < c.bytes.size(); ++n)
        {
            SSceneObjDiffuseInfo cut;
            EXPECT_FALSE(LoadDiffuse(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<long>(n)),
                                     [&](CBXArchive& ar) { cut.Serialize(ar); }))
                << n;
        }
    }
}

TEST(SceneObjDiffuse, CurrentFormAndRefusedRecords)
{
    SSceneObjDiffuseInfo info;
    info.m_nMeshContainer = 5;
    info.NewFramesArray(2);
    info.GetFrame(1)->NewDiffuseArray(2);
    const Bytes stored = StoreDiffuse([&](CBXArchive& ar) { info.Serialize(ar); });
    // version, two frames: the empty one has no size field; the plain one is coded
    EXPECT_EQ(stored, (Bytes{2, 2, 0, 0, 0, 2, 0, 3, 0, 0xFF, 0xFF, 1}));

    Bytes huge{0};
    Put32(huge, 0);
    Put16(huge, 1);
    Put32(huge, 70000);
    huge.resize(huge.size() + 140000, 0);
    SSceneObjDiffuseInfo refused;
    EXPECT_FALSE(LoadDiffuse(huge, [&](CBXArchive& ar) { refused.Serialize(ar); }));

    Bytes manyFrames{234, 0, 0, 0};
    Put32(manyFrames, 0);
    Put32(manyFrames, 0xFFFFFFFFu);
    EXPECT_FALSE(LoadDiffuse(manyFrames, [&](CBXArchive& ar) { refused.Serialize(ar); }));
    EXPECT_FALSE(LoadDiffuse(Bytes{240, 0, 0}, [&](CBXArchive& ar) { refused.Serialize(ar); }));
}

TEST(SceneObjDiffuse, BlendIsExactAtTheEndsAndStaysInsideBothCodes)
{
    const Bytes first{0xFF, 0x7F, 3};   // 4 x white
    const Bytes second{0x1F, 0x00, 1};  // 2 x blue
    Vertices out(4);
    BlendDiffuseCodes(first.data(), 3, second.data(), 3, 2, 255, &out.entry);
    EXPECT_EQ(out.Colour(0), 0xFFF8F8F8u);
    EXPECT_EQ(out.Colour(1), 0xFFF8F8F8u);
    BlendDiffuseCodes(first.data(), 3, second.data(), 3, 2, 0, &out.entry);
    EXPECT_EQ(out.Colour(0), 0xFF0000F8u);
    BlendDiffuseCodes(first.data(), 3, second.data(), 3, 1, 128, &out.entry);
    // red: 31*128*8/255 = 124; blue: 124 + (1-128/255)*248 = 124 + 123 = 247
    EXPECT_EQ(out.Colour(0), 0xFF7C7CF7u);

    // The second code covers 2 vertices: the third and fourth stay as they were.
    out.Set(2, 0x11111111u);
    out.Set(3, 0x22222222u);
    BlendDiffuseCodes(first.data(), 3, second.data(), 3, 4, 255, &out.entry);
    EXPECT_EQ(out.Colour(2), 0x11111111u);
    EXPECT_EQ(out.Colour(3), 0x22222222u);
}
}  // namespace
