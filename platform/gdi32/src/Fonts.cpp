#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "GdiObjects.h"
#include "win32/host_path.h"

namespace
{
// Main-thread use; the lock only keeps the tables whole.
std::recursive_mutex g_fontLock;
std::unordered_map<HFONT, std::unique_ptr<gdi::Font>> g_fonts;
std::map<std::string, std::string> g_registered;       // lower-case family -> file
std::map<std::string, std::string> g_registeredFiles;  // file as given -> lower-case family
std::string g_cjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
bool g_fallbacksWithdrawn = false;

// The configured faces, then the two fallbacks (last two entries).
const char* const kGdiFaceTable[] = {"simsun",          "nsimsun",  "宋体",
                                     "新宋体",          "simhei",   "黑体",
                                     "microsoft yahei", "微软雅黑", "wenquanyi micro hei",
                                     "wqy microhei",    "华文新魏", "fixedsys"};
constexpr size_t kGdiFallbackCount = 2;

std::string LowerFace(const char* face)
{
    std::string s = face ? face : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string ResolveFace(const char* face)
{
    const std::string name = LowerFace(face);
    if (name.empty()) return {};
    auto reg = g_registered.find(name);
    if (reg != g_registered.end()) return reg->second;
    const size_t count = std::size(kGdiFaceTable) - (g_fallbacksWithdrawn ? kGdiFallbackCount : 0);
    for (size_t i = 0; i < count; ++i)
        if (name == kGdiFaceTable[i]) return g_cjkFile;
    return {};
}

bool OpenFont(gdi::Font* f)
{
    if (FT_New_Face(gdi::Library(), plat::HostPath(f->file).c_str(), 0, &f->face) != 0)
    {
        f->face = nullptr;
        return false;
    }
    if (FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(f->pixelHeight)) != 0) return false;
    f->ascent = int(f->face->size->metrics.ascender >> 6);
    f->descent = int(-(f->face->size->metrics.descender >> 6));
    if (f->italic)
    {
        FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
        FT_Set_Transform(f->face, &shear, nullptr);
    }
    return true;
}
// The stock fonts (SYSTEM_FONT, DEFAULT_GUI_FONT) opened again from the face table's file.
gdi::Font g_stockFonts[2];
std::once_flag g_stockOpened;

void ReopenStock()
{
    static std::string reported;
    const int pixels[2] = {16, 12};
    for (size_t i = 0; i < 2; ++i)
    {
        gdi::Font& f = g_stockFonts[i];
        if (f.face) FT_Done_Face(f.face);
        f.face = nullptr;
        f.file = g_cjkFile;
        f.pixelHeight = pixels[i];
        if (gdi::Library() && OpenFont(&f)) continue;
        if (f.face) FT_Done_Face(f.face);
        f.face = nullptr;
        if (reported != g_cjkFile)
            std::fprintf(stderr, "gdi32: cannot load the font \"%s\"; no text is drawn\n", g_cjkFile.c_str());
        reported = g_cjkFile;
    }
}
}  // namespace

namespace gdi
{
Font::~Font()
{
    if (face) FT_Done_Face(face);
}

FT_Library Library()
{
    static FT_Library library = []
    {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

HFONT StockFont(int index)
{
    std::call_once(g_stockOpened,
                   []
                   {
                       std::lock_guard guard(g_fontLock);
                       ReopenStock();
                   });
    return index == DEFAULT_GUI_FONT ? &g_stockFonts[1] : &g_stockFonts[0];
}

bool IsStockFont(HGDIOBJ object)
{
    return object && (object == StockFont(SYSTEM_FONT) || object == StockFont(DEFAULT_GUI_FONT));
}

Font* FindFont(HFONT font)
{
    if (IsStockFont(font)) return static_cast<Font*>(font);
    std::lock_guard guard(g_fontLock);
    auto it = g_fonts.find(font);
    return it == g_fonts.end() ? nullptr : it->second.get();
}

bool DeleteFont(HFONT font)
{
    std::lock_guard guard(g_fontLock);
    return g_fonts.erase(font) == 1;
}
}  // namespace gdi

HFONT CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD underline, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, const char* face)
{
    std::lock_guard guard(g_fontLock);
    auto f = std::make_unique<gdi::Font>();
    f->file = ResolveFace(face);
    if (f->file.empty() || !gdi::Library()) return nullptr;
    f->pixelHeight = height == 0 ? 16 : std::min(std::abs(height), 1024);
    f->bold = weight >= 600;
    f->italic = italic != 0;
    f->underline = underline != 0;
    if (!OpenFont(f.get())) return nullptr;
    HFONT handle = f.get();
    g_fonts.emplace(handle, std::move(f));
    return handle;
}

int AddFontResourceA(const char* file)
{
    if (!file || !file[0] || !gdi::Library()) return 0;
    FT_Face face = nullptr;
    if (FT_New_Face(gdi::Library(), plat::HostPath(file).c_str(), 0, &face) != 0) return 0;
    const std::string family = LowerFace(face->family_name);
    FT_Done_Face(face);
    if (family.empty()) return 0;
    std::lock_guard guard(g_fontLock);
    g_registered[family] = file;
    g_registeredFiles[file] = family;
    return 1;
}

BOOL RemoveFontResourceA(const char* file)
{
    if (!file) return FALSE;
    std::lock_guard guard(g_fontLock);
    auto it = g_registeredFiles.find(file);
    if (it == g_registeredFiles.end()) return FALSE;
    g_registered.erase(it->second);
    g_registeredFiles.erase(it);
    return TRUE;
}

const char* GdiGetCjkFaceFile()
{
    return g_cjkFile.c_str();
}

void GdiSetCjkFaceFile(const char* path)
{
    gdi::StockFont(SYSTEM_FONT);  // opened once before the file changes
    std::lock_guard guard(g_fontLock);
    g_cjkFile = path ? path : "";
    ReopenStock();
}

HGDIOBJ GetStockObject(int index)
{
    if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) return gdi::StockFont(index);
    return gdi::StockBrush(index);
}

void GdiTest_WithdrawFallbackFaces(BOOL withdraw)
{
    std::lock_guard guard(g_fontLock);
    g_fallbacksWithdrawn = withdraw != 0;
}
