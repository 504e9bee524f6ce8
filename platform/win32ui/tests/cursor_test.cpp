#include "win32ui/cursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "win32/clock.h"
#include "win32ui/window.h"

namespace
{
void Put16(std::string& s, uint32_t v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A DIB image of a cursor file: 32 bits a pixel (ARGB rows given top-down) or 1 bit a pixel
// with a black and white palette (the low bit of each given pixel), and its AND mask (a set
// bit where `transparent` says).
std::string CursorDib(int w, int h, int bpp, const std::vector<uint32_t>& px, const std::vector<bool>& transparent)
{
    std::string s;
    Put32(s, 40), Put32(s, uint32_t(w)), Put32(s, uint32_t(2 * h)), Put16(s, 1), Put16(s, uint32_t(bpp));
    for (int i = 0; i < 6; ++i) Put32(s, 0);
    if (bpp == 1) Put32(s, 0), Put32(s, 0x00FFFFFF);
    const size_t xorStride = ((size_t(w) * bpp + 31) / 32) * 4, andStride = ((size_t(w) + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y)
    {
        std::string row(xorStride, '\0');
        for (int x = 0; x < w; ++x)
        {
            const uint32_t p = px[size_t(y * w + x)];
            if (bpp == 32)
                std::memcpy(&row[size_t(x) * 4], &p, 4);
            else if (p & 1)
                row[size_t(x) / 8] = char(row[size_t(x) / 8] | (0x80 >> (x % 8)));
        }
        s += row;
    }
    for (int y = h - 1; y >= 0; --y)
    {
        std::string row(andStride, '\0');
        for (int x = 0; x < w; ++x)
            if (transparent[size_t(y * w + x)]) row[size_t(x) / 8] = char(row[size_t(x) / 8] | (0x80 >> (x % 8)));
        s += row;
    }
    return s;
}

std::string CursorFileOf(int w, int hotX, int hotY, const std::string& dib)
{
    std::string s;
    Put16(s, 0), Put16(s, 2), Put16(s, 1);
    s.push_back(char(w)), s.push_back(char(w)), s.push_back(0), s.push_back(0);
    Put16(s, uint32_t(hotX)), Put16(s, uint32_t(hotY)), Put32(s, uint32_t(dib.size())), Put32(s, 22);
    return s + dib;
}

std::string Chunk(const std::string& id, const std::string& data)
{
    std::string s = id;
    Put32(s, uint32_t(data.size()));
    s += data;
    if (data.size() & 1) s.push_back('\0');
    return s;
}

// An animation of the frames at `rate` jiffies each; with a sequence its steps show those
// frames, with rates each step its own time.
std::string AniFileOf(const std::vector<std::string>& frames, uint32_t rate = 10, const std::vector<uint32_t>& seq = {},
                      const std::vector<uint32_t>& rates = {})
{
    std::string anih;
    const uint32_t steps = uint32_t(seq.empty() ? frames.size() : seq.size());
    Put32(anih, 36), Put32(anih, uint32_t(frames.size())), Put32(anih, steps);
    for (int i = 0; i < 3; ++i) Put32(anih, 0);
    Put32(anih, 0), Put32(anih, rate), Put32(anih, seq.empty() ? 1 : 3);
    std::string fram = "fram";
    for (const std::string& f : frames) fram += Chunk("icon", f);
    std::string body = "ACON" + Chunk("anih", anih);
    const auto words = [](const std::vector<uint32_t>& v)
    {
        std::string w;
        for (uint32_t x : v) Put32(w, x);
        return w;
    };
    if (!rates.empty()) body += Chunk("rate", words(rates));
    if (!seq.empty()) body += Chunk("seq ", words(seq));
    body += Chunk("LIST", fram);
    std::string s = "RIFF";
    Put32(s, uint32_t(body.size()));
    return s + body;
}

// 3 x 2: a solid red top-left pixel, a half-transparent green one, the rest clear.
const std::vector<uint32_t> kArgb = {0xFFFF0000u, 0x8000FF00u, 0, 0, 0, 0xFF0000FFu};
const std::vector<bool> kNoMask(6, false);

class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::CursorTest_Reset(); }
    void TearDown() override { plat::CursorTest_Reset(); }
    kvtest::TempDir dir;
};
}  // namespace

TEST_F(CursorTest, CursorFilesLoadWithPixelsAndHotSpot)
{
    const std::string path = dir.WriteFile("a.cur", CursorFileOf(3, 2, 1, CursorDib(3, 2, 32, kArgb, kNoMask)));
    HCURSOR c = LoadCursorFromFileA(path.c_str());
    ASSERT_NE(c, nullptr);
    plat::CursorImage img;
    ASSERT_TRUE(plat::CursorImageOf(c, &img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.hotX, 2);
    EXPECT_EQ(img.hotY, 1);
    EXPECT_EQ(img.frames, 1);
    EXPECT_EQ(img.pixels, kArgb);

    // One bit a pixel: the palette gives the colour, the AND mask the transparency.
    const std::vector<uint32_t> bits = {1, 0, 1, 0, 1, 0};
    const std::vector<bool> mask = {false, false, true, true, false, false};
    const std::string mono = dir.WriteFile("m.cur", CursorFileOf(3, 0, 0, CursorDib(3, 2, 1, bits, mask)));
    HCURSOR m = LoadCursorFromFileA(mono.c_str());
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(plat::CursorImageOf(m, &img));
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFF000000u, 0, 0, 0xFFFFFFFFu, 0xFF000000u}));

    // An animation keeps its first frame and counts its frames.
    const std::string second = CursorFileOf(3, 0, 0, CursorDib(3, 2, 1, bits, mask));
    const std::string ani =
        dir.WriteFile("a.ani", AniFileOf({CursorFileOf(3, 1, 0, CursorDib(3, 2, 32, kArgb, kNoMask)), second}));
    HCURSOR a = LoadCursorFromFileA(ani.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(plat::CursorImageOf(a, &img));
    EXPECT_EQ(img.frames, 2);
    EXPECT_EQ(img.hotX, 1);
    EXPECT_EQ(img.pixels, kArgb);
    for (HCURSOR h : {c, m, a}) EXPECT_TRUE(DestroyCursor(h));
    EXPECT_FALSE(DestroyCursor(c));
    EXPECT_FALSE(plat::CursorImageOf(c, &img));
}

TEST_F(CursorTest, BrokenCursorFilesGiveNull)
{
    EXPECT_EQ(LoadCursorFromFileA(dir.File("missing.cur").c_str()), nullptr);
    EXPECT_EQ(LoadCursorFromFileA(nullptr), nullptr);
    const std::string cur = CursorFileOf(3, 2, 1, CursorDib(3, 2, 24, std::vector<uint32_t>(6, 0), kNoMask));
    const std::string ani = AniFileOf({cur, cur});
    ASSERT_NE(LoadCursorFromFileA(dir.WriteFile("ok.cur", cur).c_str()), nullptr);
    ASSERT_NE(LoadCursorFromFileA(dir.WriteFile("ok.ani", ani).c_str()), nullptr);
    // Every truncation of either file fails (the sanitizers watch the reads).
    for (const std::string* whole : {&cur, &ani})
        for (size_t n = 0; n < whole->size(); ++n)
            EXPECT_EQ(LoadCursorFromFileA(dir.WriteFile("t.bin", whole->substr(0, n)).c_str()), nullptr) << n;
    // Malformed fields.
    auto patched = [&](std::string s, size_t at, uint32_t v)
    {
        std::memcpy(&s[at], &v, 4);
        return dir.WriteFile("p.bin", s);
    };
    struct Case
    {
        const std::string* file;
        size_t at;
        uint32_t value;
        const char* what;
    } cases[] = {
        {&cur, 18, 0xFFFFFF00u, "image offset past the end"},
        {&cur, 14, 0x7FFFFFFFu, "image size past the end"},
        {&cur, 22 + 14, 0x00010010u, "16 bits a pixel"},
        {&cur, 22 + 16, 1u, "compressed"},
        {&cur, 22 + 4, 0x10000u, "too wide"},
        {&cur, 22 + 8, 0x80000000u, "negative height"},
        {&cur, 10, 0x00090009u, "hot spot outside"},
        {&cur, 2, 0x00000003u, "neither icon nor cursor"},
        {&ani, 4, 0x7FFFFFF0u, "RIFF size past the end"},
        {&ani, 12 + 4 + 4 + 4, 5u, "more frames declared than held"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadCursorFromFileA(patched(*c.file, c.at, c.value).c_str()), nullptr) << c.what;
}

TEST_F(CursorTest, MadeCursorsKeepColourMaskAndHotSpot)
{
    HBITMAP color = plat::BitmapCreate(2, 2), mask = plat::BitmapCreate(2, 2);
    plat::BitmapFind(color)->pixels = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    plat::BitmapFind(mask)->pixels = {0, 0xFFFFFF, 0, 0xFFFFFF};
    ICONINFO info{FALSE, 1, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    plat::CursorImage img;
    ASSERT_TRUE(plat::CursorImageOf(icon, &img));
    EXPECT_EQ(img.hotX, 1);
    EXPECT_EQ(img.hotY, 0);
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF112233u, 0, 0xFF778899u, 0}));
    info.xHotspot = 2;
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);  // hot spot outside
    info.xHotspot = 0;
    HBITMAP wide = plat::BitmapCreate(3, 2);
    info.hbmColor = wide;
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);  // sizes differ
    info.hbmColor = nullptr;
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    EXPECT_TRUE(DestroyIcon(icon));
    for (HBITMAP b : {color, mask, wide}) plat::BitmapDelete(b);

    // Monochrome planes, rows of 16 bits.
    const uint8_t andPlane[4] = {0x40, 0, 0x00, 0};  // pixel (1, 0) transparent
    const uint8_t xorPlane[4] = {0x80, 0, 0x00, 0};  // pixel (0, 0) white
    HCURSOR mono = CreateCursor(nullptr, 1, 1, 2, 2, andPlane, xorPlane);
    ASSERT_NE(mono, nullptr);
    ASSERT_TRUE(plat::CursorImageOf(mono, &img));
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFFFFFFFFu, 0, 0xFF000000u, 0xFF000000u}));
    EXPECT_EQ(CreateCursor(nullptr, 2, 0, 2, 2, andPlane, xorPlane), nullptr);
    EXPECT_TRUE(DestroyCursor(mono));
}

TEST_F(CursorTest, CurrentCursorDisplayCounterAndRefusal)
{
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorA(nullptr, "arrow"), nullptr);
    EXPECT_EQ(LoadCursorA(reinterpret_cast<HINSTANCE>(1), IDC_ARROW), nullptr);
    plat::CursorImage img;
    ASSERT_TRUE(plat::CursorImageOf(arrow, &img));
    EXPECT_EQ(img.hotX, 0);
    EXPECT_EQ(img.pixels[0] >> 24, 0xFFu);  // the tip is drawn

    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    HBITMAP color = plat::BitmapCreate(1, 1), mask = plat::BitmapCreate(1, 1);
    ICONINFO info{FALSE, 0, 0, mask, color};
    HICON item = CreateIconIndirect(&info);
    plat::CursorTest_Refuse(true);
    EXPECT_EQ(SetCursor(item), arrow);
    EXPECT_EQ(GetCursor(), arrow);  // refused
    plat::CursorTest_Refuse(false);
    EXPECT_EQ(SetCursor(item), arrow);
    EXPECT_EQ(GetCursor(), item);
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(&info)), nullptr);  // not a cursor
    EXPECT_EQ(GetCursor(), item);
    EXPECT_TRUE(DestroyIcon(item));
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_TRUE(DestroyCursor(arrow));  // shared: stays
    EXPECT_TRUE(plat::CursorImageOf(arrow, &img));
    plat::BitmapDelete(color), plat::BitmapDelete(mask);

    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
}

// An animation shows its sequence's frames for their rates (jiffies of 1/60 s), over and
// over; without a sequence its frames in order at the header's rate.
TEST_F(CursorTest, AnimatedCursorsCycleTheirFrames)
{
    std::vector<std::string> frames;
    for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu})
        frames.push_back(CursorFileOf(3, 0, 0, CursorDib(3, 2, 32, std::vector<uint32_t>(6, colour), kNoMask)));
    HCURSOR seq = LoadCursorFromFileA(dir.WriteFile("s.ani", AniFileOf(frames, 9, {0, 2, 1, 2}, {1, 2, 3, 6})).c_str());
    ASSERT_NE(seq, nullptr);
    HCURSOR plain = LoadCursorFromFileA(dir.WriteFile("p.ani", AniFileOf(frames, 6)).c_str());
    ASSERT_NE(plain, nullptr);
    const struct
    {
        HCURSOR cursor;
        DWORD ms;
        uint32_t frame;
    } cases[] = {
        {seq, 0, 0},     {seq, 16, 0},    {seq, 17, 2},    {seq, 50, 1},    {seq, 100, 2},
        {seq, 199, 2},   {seq, 200, 0},   {seq, 234, 2},   {plain, 0, 0},   {plain, 99, 0},
        {plain, 100, 1}, {plain, 200, 2}, {plain, 300, 0}, {plain, 450, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::CursorFrameAt(c.cursor, c.ms), c.frame) << (c.cursor == seq ? "seq " : "plain ") << c.ms;
    // A sequence naming a frame the file lacks is refused.
    EXPECT_EQ(LoadCursorFromFileA(dir.WriteFile("b.ani", AniFileOf(frames, 9, {0, 3})).c_str()), nullptr);

    // The current cursor moves on as the message loop runs: 40 ms after it was set the second
    // step shows (frame 2), 70 ms after it the third (frame 1); setting it again keeps its time.
    plat::FreezeClock();
    SetCursor(seq);
    EXPECT_EQ(plat::CursorShownFrame(), 0u);
    MSG m;
    plat::AdvanceClock(40);
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(plat::CursorShownFrame(), 2u);
    SetCursor(seq);
    plat::AdvanceClock(30);
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(plat::CursorShownFrame(), 1u);
    plat::ResetClock();
    // The standard hand is a cursor of its own, shown as the system's hand.
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), hand);
    plat::CursorImage img;
    ASSERT_TRUE(plat::CursorImageOf(hand, &img));
    EXPECT_EQ(img.standardId, 32649);
    SetCursor(hand);
    EXPECT_EQ(plat::CursorShownFrame(), 0u);
    for (HCURSOR h : {seq, plain}) EXPECT_TRUE(DestroyCursor(h));
}

TEST_F(CursorTest, IconsComeOnlyFromIconFiles)
{
    std::string ico = CursorFileOf(3, 2, 1, CursorDib(3, 2, 32, kArgb, kNoMask));
    ico[2] = 1;  // an icon directory
    const std::string icon = dir.WriteFile("a.ico", ico);
    HICON h = ExtractIconA(nullptr, icon.c_str(), 0);
    ASSERT_NE(h, nullptr);
    plat::CursorImage img;
    ASSERT_TRUE(plat::CursorImageOf(h, &img));
    EXPECT_EQ(img.pixels, kArgb);
    EXPECT_EQ(img.hotX, 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ExtractIconA(nullptr, icon.c_str(), UINT(-1))), 1u);
    EXPECT_TRUE(DestroyIcon(h));

    // A cursor file, a program, a missing file and a second icon hold no icon.
    const std::string cur = dir.WriteFile("a.cur", CursorFileOf(3, 2, 1, CursorDib(3, 2, 32, kArgb, kNoMask)));
    // A program's first bytes: the ELF magic, its class, byte order and version, then zeros.
    const char elf[71] = {'\x7f', 'E', 'L', 'F', '\x02', '\x01', '\x01'};
    const std::string program = dir.WriteFile("prog", std::string(elf, sizeof(elf)));
    EXPECT_EQ(ExtractIconA(nullptr, cur.c_str(), 0), nullptr);
    EXPECT_EQ(ExtractIconA(nullptr, program.c_str(), 0), nullptr);
    EXPECT_EQ(ExtractIconA(nullptr, program.c_str(), UINT(-1)), nullptr);
    EXPECT_EQ(ExtractIconA(nullptr, (dir.Path() + "/none.ico").c_str(), 0), nullptr);
    EXPECT_EQ(ExtractIconA(nullptr, icon.c_str(), 1), nullptr);
}
