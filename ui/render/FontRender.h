#pragma once
// CFontRender: draws interface text from a glyph cache kept in textures. Each character is
// rasterised once with GDI into a memory bitmap and copied, as white texels with the glyph's
// coverage in alpha, into a 16-bit texture page; texts are laid out into textured quads and
// kept as cached texts that later draws only move and recolour. One renderer serves one UI
// font; the UI driver owns up to four. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "brelix/ObjectPool.h"
#include "d3d8/D3D8.h"
#include "gdi32/Gdi32.h"
#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"
#include "ui/render/PicTileInfo.h"
#include "ui/render/TextRenderAttrib.h"
#include "ui/text/HyperlinkMsg.h"
#include "win32/rect.h"
#include "win32/types.h"

class CDynamicVertexBufferForFont;
struct SGfxTextHyperlinkInfo;
struct SGfxTextSpaceInfo;

template <class T>
using FontAlloc = kelmor::TaggedAllocator<T, "__ALLOC__UI_FONT__H__">;

inline constexpr int kFontMaxTextLength = 2047;
inline constexpr WORD kFontStyleOutline = 0x32;

struct SFontTexPage
{
    IDirect3DTexture8* pTexture;
    int nWidth;
    int nHeight;
    int nNextX;
    int nNextY;
    bool IsFull() const { return nNextX >= nWidth && nNextY >= nHeight; }
};

struct CCharacterCacheAttrib;
using FontFreeList = std::list<CCharacterCacheAttrib*, FontAlloc<CCharacterCacheAttrib*>>;

struct CCharacterCacheAttrib
{
    WORD wChar = 0;
    WORD wStyle = 0;
    BYTE byWidth = 0;
    BYTE byHeight = 0;
    BYTE byMeasureWidth = 0;
    BYTE byMeasureHeight = 0;
    BYTE byPage = 0;
    WORD wX = 0;
    WORD wY = 0;
    float fLeftU = 0, fTopV = 0, fRightU = 0, fBottomV = 0;
    WORD wRef = 0;
    bool bInFreeList = false;  // pos is valid
    FontFreeList::iterator pos;

    DWORD Key() const { return DWORD{wStyle} << 16 | wChar; }
    // Outline slots have a style whose low byte is above 15.
    bool IsOutlineKind() const { return (wStyle & 0xFF) > 15; }
};

// One laid-out text.
struct CFontVertexBufferCache
{
    std::u16string strText;
    int nPageCount = 0;
    std::vector<SUIPicVertex*, FontAlloc<SUIPicVertex*>> Vertices;
    std::vector<WORD, FontAlloc<WORD>> Capacity;   // triangles each array holds
    std::vector<WORD, FontAlloc<WORD>> Triangles;  // triangles the text uses
    WORD wFrame = 0;
    int nX = 0;
    int nY = 0;
    WORD wWidth = 0;
    WORD wHeight = 0;
    CTextRenderAttrib Attrib;
    std::vector<WORD, FontAlloc<WORD>> LinkStyles;

    ~CFontVertexBufferCache() { FreeArrays(); }
    void FreeArrays();
    void Reset();
};

class CFontRender
{
public:
    CFontRender();
    ~CFontRender();
    CFontRender(const CFontRender&) = delete;
    CFontRender& operator=(const CFontRender&) = delete;

    // 1 when the font is ready; 0 for sizes out of bounds or when no font or page can be made.
    int Init(IDirect3DDevice8* device, const char* faceName, int measureSize, int renderSize, const char* fontFile,
             DWORD style, int textureSize);
    // Releases every GDI and Direct3D object, glyph, cached text and page.
    void Clean();
    // E_FAIL before a successful Init, else 0: trims the text cache, counts the frame.
    HRESULT FrameMove();
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();
    // Writes every page as "<folder>\FontTex_<tag>_<page>.dds".
    void SaveFontTexture(const char* folder, const char* tag);
    static float GetMemoryUsage() { return 1.0f / 262144.0f; }
    int DrawDyanmicText(const char16_t*, int, int, DWORD, CTextRenderAttrib*) { return 0; }

    CTextRenderAttrib* GetTextRenderAttrib() { return &m_CurAttrib; }
    void SetHyperlinkRenderAttrib(const CHyperlinkRenderAttrib& attrib) { m_DefLinkAttrib = attrib; }
    CHyperlinkRenderAttrib* GetHyperlinkRenderAttrib() { return &m_DefLinkAttrib; }
    template <class T>
    int SetHyperlinkMsg(T* control, int (T::*member)(uint32_t, CHyperlinkRenderAttrib&))
    {
        if (!control || !member) return 0;
        delete m_pLinkMsg;
        m_pLinkMsg = new CHyperlinkMsg<T>(control, member);
        return 1;
    }
    void ClearHyperlinkMsg()
    {
        delete m_pLinkMsg;
        m_pLinkMsg = nullptr;
    }
    int IsInBatchRender() const { return m_bBatch; }
    void DisableBatchRender(int disable) { m_bBatch = disable ? 0 : 1; }

    // Text (the layout side).
    // E_FAIL without a rendering font or for a null text; 0 for a text over 2047 characters;
    // else 1.
    int DrawTextA(const char16_t* text, int x, int y, DWORD color, CTextRenderAttrib* attrib);
    // Measures without drawing; 0 without a rendering font or for a null text.
    int GetTextInfo(const char16_t* text, const CTextRenderAttrib* attrib, int* lines,
                    std::list<SGfxTextHyperlinkInfo>* links, std::list<SGfxTextSpaceInfo>* spaces, SIZE* size);
    int GetTextExtentPointA(const char16_t* text, int count, int raw, SIZE* size);
    int BeginBatchRender(CTextRenderAttrib* attrib);
    int EndBatchRender();
    static int GetControlCharLength(const char16_t* text);

    // State, for the driver and tests.
    int IsInitialized() const { return m_hRenderFont != nullptr; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetPageCount() const { return m_nPageCount; }
    const SFontTexPage* GetPage(int i) const { return i >= 0 && i < m_nPageCount ? m_Pages[i] : nullptr; }
    int GetTextureSize() const { return m_nTexWidth; }
    float GetTextureScale() const { return m_fTexScale; }
    int GetRenderSize() const { return m_nRenderSize; }
    int GetMeasureSize() const { return m_nMeasureSize; }
    const std::string& GetFaceName() const { return m_strFaceName; }
    size_t GetGlyphCount() const { return m_Glyphs.size(); }
    size_t GetCachedTextCount() const { return m_TextCache.size(); }
    size_t GetFreeCount(int page) const;
    WORD GetFrameCounter() const { return m_wFrame; }
    const CCharacterCacheAttrib* FindGlyph(char16_t ch, WORD style) const;
    const CFontVertexBufferCache* GetCachedText(int i) const;
    int SetScissorRect(const RECT& rect);
    int GetScissorRect(RECT& rect);

private:
    friend class CFontRenderLayout;
    CCharacterCacheAttrib* GetCharacterCache(char16_t ch, WORD style);
    CCharacterCacheAttrib* CacheCharacter(const char16_t* ch, WORD style);
    CCharacterCacheAttrib* CacheCharacterAndShadow(const char16_t* ch, WORD style, WORD outlineStyle,
                                                   CCharacterCacheAttrib*& outline);
    int Resize(int pages);
    void ReleaseCharacterRef(CFontVertexBufferCache* cached);
    int RenderText(CFontVertexBufferCache* cached, int x, int y, DWORD color, const CTextRenderAttrib* attrib);

    // Glyph helpers.
    int Rasterise(char16_t ch, int& w, int& h);
    int FitsOnPage(SFontTexPage& page, int w, int h, int& x, int& y, int markFull);
    int PlaceOnPage(int pageIndex, int w, int h, WORD style, int& x, int& y);
    int Upload(int pageIndex, int x, int y, int w, int h, WORD style);
    void SetUV(CCharacterCacheAttrib* g, int w, int h);
    void FinishGlyph(CCharacterCacheAttrib* g, char16_t ch, WORD style, int w, int h);
    // A free slot at least w wide: of the preferred kind first (0 plain, 1 outline, -1 any).
    CCharacterCacheAttrib* TakeFreeSlot(int page, int w, int prefer, const CCharacterCacheAttrib* except);
    void LeaveFreeList(CCharacterCacheAttrib* g);
    void AddRef(CCharacterCacheAttrib* g);
    void Unref(CCharacterCacheAttrib* g);
    int FirstPageFull() const { return m_nPageCount > 0 && m_Pages[0]->IsFull(); }
    HFONT MakeFont(int size, int underline, const char* face, DWORD quality);
    // Draws the collected quads of every page with the current attributes.
    void FlushBatch(DWORD alphaRef);
    void DrawPages(CFontVertexBufferCache* cached, DWORD color, const CTextRenderAttrib& attrib);
    int GetLinkAttrib(uint32_t id, CHyperlinkRenderAttrib& out);

    HDC m_hRenderDC = nullptr;
    HDC m_hMeasureDC = nullptr;
    std::string m_strFaceName;
    std::string m_strFontFile;
    HFONT m_hRenderFont = nullptr;
    HFONT m_hUnderlineFont = nullptr;
    HFONT m_hMeasureFont = nullptr;
    int m_nRenderSize = 0;
    int m_nMeasureSize = 0;
    DWORD m_dwStyle = 0;
    int m_nTexWidth = 0;
    int m_nTexHeight = 0;
    HBITMAP m_hRenderBitmap = nullptr;
    HBITMAP m_hMeasureBitmap = nullptr;
    int m_nLineHeight = 5;
    uint32_t* m_pBits = nullptr;
    int m_nBitmapSide = 0;
    CTextRenderAttrib m_CurAttrib;
    CHyperlinkMsgBase* m_pLinkMsg = nullptr;
    CHyperlinkRenderAttrib m_DefLinkAttrib;
    WORD m_wFrame = 0;
    IDirect3DDevice8* m_pDevice = nullptr;
    float m_fTexScale = 1.0f;
    int m_nPageCount = 0;
    std::vector<SFontTexPage*, FontAlloc<SFontTexPage*>> m_Pages;
    std::vector<CDynamicVertexBufferForFont*, FontAlloc<CDynamicVertexBufferForFont*>> m_PageVB;
    int m_bBatch = 0;
    std::vector<FontFreeList*, FontAlloc<FontFreeList*>> m_FreeLists;
    std::map<DWORD, CCharacterCacheAttrib*, std::less<DWORD>, FontAlloc<std::pair<const DWORD, CCharacterCacheAttrib*>>>
        m_Glyphs;
    std::list<CFontVertexBufferCache*, FontAlloc<CFontVertexBufferCache*>> m_TextCache;
    CObjectPool<CFontVertexBufferCache, FontAlloc<void>> m_TextPool;
    // Every glyph record made, also those a pair left without a key.
    std::vector<CCharacterCacheAttrib*, FontAlloc<CCharacterCacheAttrib*>> m_AllGlyphs;
    // Copies of the attributes of the open batches, innermost last.
    std::list<CTextRenderAttrib, FontAlloc<CTextRenderAttrib>> m_AttribStack;
    CTextRenderAttrib m_BatchDefAttrib;
};
