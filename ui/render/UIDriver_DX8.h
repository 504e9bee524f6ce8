#pragma once
// CUIDriver: the Direct3D 8 back end of the interface. Every picture is a tile of a texture
// held in a table of 4200 slots and named by a handle (slot + 1; 0 is no picture). The driver
// draws pictures and fills, batched by default, owns the vertex buffer of the batches, the
// font renderers and sixteen text render buffers. Exactly one driver exists (s_pDriver).
// Main thread only.

#include <cstdint>
#include <vector>

#include "brelix/MsgPool.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "sorrel/SorrelConfig.h"
#include "ui/render/PicTileInfo.h"
#include "vantor/GfxFont.h"
#include "win32/types.h"

class CDrawRectangle;
class CDynamicVertexBufferForFont;
class CDynamicVertexBufferWithTexture;
class CFile;
class CFontRender;
class CGfxTextDevice3D;
class CTextRenderAttrib;
struct SGfxTextAttri3D;

// What the program hands to the UI server and the server to the driver's build.
struct SBUILDUIDRIVER
{
    IDirect3DDevice8* pDevice;
    CGfxTextDevice3D* pTextDevice;
    CGfxFont* pFont;
};

// One text render buffer of the driver.
struct SUIInnerBuffer
{
    DWORD dwID;     // handle (index + 1); 0 when the record is free
    DWORD dwWidth;  // rounded sizes
    DWORD dwHeight;
    DWORD bDeleted;   // deleted and kept for reuse
    DWORD dwDelTick;  // tick count when deleted
};

inline constexpr DWORD kUIPicTileCount = 4200;
inline constexpr int kUIInnerBufferCount = 16;
inline constexpr int kUIFontRenderCount = 4;
inline constexpr DWORD kUIBatchVertexCount = 128;

// A screen vertex of a fill: FVF XYZRHW | DIFFUSE.
struct SUIFillVertex
{
    float x = 0, y = 0, z = 0, rhw = 0;
    DWORD dwColor = 0xFFFFFFFFu;
};
static_assert(sizeof(SUIFillVertex) == 20);

// A screen rectangle a staged part of the 2D stream covers.
struct SUIStreamRect
{
    float left, top, right, bottom;
};

// While batching is on, pictures (of one texture), strings of the text device (of one glyph
// texture) and fills after either are staged in one stream of parts, each part of one kind, drawn in the
// order they were opened. A new quad joins the last part of its kind unless a part opened
// after that one covers one of its pixels; then it opens a part of its own. On another
// picture or glyph texture, a full picture batch or part list, an effect change or EndBatch
// the stream is drawn. So the pixels are those of drawing each call at once, with a draw
// per part instead of per call.
class CUIDriver : public CMsgHooker, public IGfxGlyphSink
{
public:
    CUIDriver();
    ~CUIDriver() override;
    CUIDriver(const CUIDriver&) = delete;
    CUIDriver& operator=(const CUIDriver&) = delete;

    static CUIDriver& GetUIDriver() { return *s_pDriver; }
    static void SetDefCharGap(int gap) { s_nDefCharGap = gap; }
    static int GetDefCharGap();
    static void SetDefLineGap(int gap) { s_nDefLineGap = gap; }
    static int GetDefLineGap() { return s_nDefLineGap; }

    // Build and lifetime.
    int uidrvBuildUIDriver(SBUILDUIDRIVER* build);
    void Release();
    void OnLostDevice();
    LONG OnResetDevice();
    IDirect3DDevice8* GetD3dDevice() const { return m_pDevice; }
    void BuildFillPic();
    DWORD uidrvPlaySound(DWORD id, int loop, ENUM_SORREL_PLAYMODE mode);

    // Tile creation: the new handle, or 0.
    DWORD BuildPic(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                   int texHeight);
    DWORD BuildPic(DWORD texID, ENUM_UI_TEXTUREMNG_TYPE kind, int left, int top, int width, int height, int texWidth,
                   int texHeight);
    DWORD BuildPic(DWORD handle, int x, int y, int width, int height);
    DWORD BuildPicNoQuery(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                          int texHeight);
    DWORD BuildPicNoQuery(DWORD texID, ENUM_UI_TEXTUREMNG_TYPE kind, int left, int top, int width, int height,
                          int texWidth, int texHeight);
    DWORD CopyPic(DWORD handle);
    DWORD FindEmptyPos();
    // Reads count tile records of the layout file into the table from slot 0.
    int LoadFile(CFile& file, DWORD count);

    // Tile release and references.
    void DelPic(DWORD& handle);
    void DelPic(DWORD& handle, CTextureMng* mng);
    int IsCanDelPic(DWORD handle) const;
    void SetProtectedRange();
    void QueryPic(DWORD handle);
    void ReleasePic(DWORD handle);
    int IsQueryPic(DWORD handle) const;

    // Tile changes.
    static void TransformUV(__PICTILE_INFO& tile, int left, int top, int width, int height, int texWidth,
                            int texHeight);
    static void MirrorPic(__PICTILE_INFO& tile, int flag);
    void MirrorPic(DWORD handle, int flag);
    void ExtendPic(DWORD handle, DWORD width, DWORD height);
    void SetPicName(DWORD handle, const char* name);

    // Tile queries.
    const __PICTILE_INFO* FastGetPicInfo(DWORD handle) const;
    int GetPicInfo(DWORD handle, __PICTILE_INFO& out) const;
    int IsValid(DWORD handle) const;
    int GetPicLeft(DWORD handle) const;
    int GetPicTop(DWORD handle) const;
    DWORD GetPicWidth(DWORD handle) const;
    DWORD GetPicHeight(DWORD handle) const;
    DWORD GetPicTextureWidth(DWORD handle) const;
    DWORD GetPicTextureHeight(DWORD handle) const;
    CTexture* GetPicTexture(DWORD handle) const;

    // Pixel access.
    static DWORD GetColorAt(__PICTILE_INFO& tile, int x, int y);
    static int IsEmptyColorAt(__PICTILE_INFO& tile, int x, int y);
    DWORD GetColorAt(DWORD handle, int x, int y);
    int IsEmptyColorAt(DWORD handle, int x, int y);
    void FillPic(DWORD handle, DWORD color);
    void FillPic(DWORD handle, const DWORD* src, DWORD srcWidth, DWORD srcHeight);
    int GetPicColor(DWORD handle, DWORD* dst);

    // Inner buffers (handles 1 to 16).
    DWORD CreateInnerBuffer(DWORD width, DWORD height);
    void DelInnerBuffer(DWORD& handle);
    void DelAllInnerBuffer();
    void LogicDelInnerBuffer();
    void DrawTextToInnerBuffer(DWORD handle, const char16_t* text, int length, int x, int y);
    void DrawInnerBufferToScreen(DWORD handle, int x, int y);
    void FillInnerBuffer(DWORD handle, int x, int y, int width, int height, DWORD color);
    const SUIInnerBuffer& GetInnerBufferRecord(int index) const { return m_InnerBuffer[index]; }

    // Drawing states.
    void SetRenderPicState();
    void SetRenderTxtState();

    // Batches: quads of one texture are staged and drawn together.
    void SetBatchFlag(int on);
    int IsOpenBatchPE() const { return m_bBatch; }
    void BeginBatch(CTexture* texture);
    // Draws the whole staged stream.
    void EndBatch();
    // Parts of the stream staged now (each drawn in one call).
    int GetStreamPartCount() const { return m_nStreamParts; }
    // Glyphs of the driver's own strings join the stream; others' draw it first.
    bool TakeGlyphs(IDirect3DDevice8* device, IDirect3DTexture8* texture, const SGfxTextVertex* vertices,
                    size_t count) override;
    void FlushGlyphs() override { EndBatch(); }
    void SetOldRenderTexture(CTexture* texture) { m_pOldRenderTexture = texture; }
    int BeginBatchRenderPic();
    int EndBatchRenderPic();
    DWORD GetBatchVertexCount() const { return m_nBatchVertexCount; }
    DWORD GetBatchColor() const { return m_dwBatchColor; }
    float GetBatchZ() const { return m_fBatchZ; }

    // Effects on the pictures that follow.
    void __Effect_Normal();
    void __Effect_Highlight();
    void __Effect_Gray();
    void __Effect_Color(DWORD color);
    void __Effect_Color(DWORD colorOp, DWORD color);
    void __Effect_Set_Alpha(DWORD alpha);
    void __Effect_Alpha_Open();
    void __Effect_Alpha_Close();
    void __Effect_Zbuffer_Open();
    void __Effect_Zbuffer_Close();
    void __Effect_Set_Zbuffer(float z);
    void SetFillState() {}
    void CloseFillState() {}

    // Pictures: tile forms, and handle forms that draw the handle's slot.
    void DrawPic(__PICTILE_INFO& tile, int x, int y);
    void DrawPic(__PICTILE_INFO& tile, int x, int y, DWORD color);
    void DrawPic(__PICTILE_INFO& tile, int x, int y, int width, int height);
    void DrawPic(DWORD handle, int x, int y);
    void DrawPic(DWORD handle, int x, int y, DWORD color);
    void DrawPic(DWORD handle, int x, int y, int width, int height);
    void ExtendPic(__PICTILE_INFO& tile, int x, int y, DWORD width, DWORD height);
    void ExtendPic(DWORD handle, int x, int y, DWORD width, DWORD height, DWORD color);
    void ExtendPicV(__PICTILE_INFO& tile, int x, int y, float scale);
    void ExtendPicH(__PICTILE_INFO& tile, int x, int y, float scale);
    void ExtendPicV(DWORD handle, int x, int y, float scale);
    void ExtendPicH(DWORD handle, int x, int y, float scale);
    void CutPic(__PICTILE_INFO& tile, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight);
    void CutPic(__PICTILE_INFO& tile, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, DWORD color);
    void CutPic(DWORD handle, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight);
    void CutPic(DWORD handle, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, DWORD color);
    void DrawPicClip(__PICTILE_INFO& tile, int x, int y);
    void DrawPicClip(DWORD handle, int x, int y);
    void ExtendPicClip(__PICTILE_INFO& tile, int x, int y, DWORD width, DWORD height);
    void ExtendPicClip(DWORD handle, int x, int y, DWORD width, DWORD height);
    void DrawPicV(__PICTILE_INFO& tile, int x, int y, int count);
    void DrawPicH(__PICTILE_INFO& tile, int x, int y, int count);
    void DrawPicV(DWORD handle, int x, int y, int count);
    void DrawPicH(DWORD handle, int x, int y, int count);
    void RotatePic(__PICTILE_INFO& tile, int x, int y, const D3DXMATRIX& matrix, int offsetX, int offsetY);
    void RotatePic(DWORD handle, int x, int y, const D3DXMATRIX& matrix, int offsetX, int offsetY);
    void WrapPic(__PICTILE_INFO& tile, int x, int y, int repeatU, int repeatV);
    void WrapPic(DWORD handle, int x, int y, int repeatU, int repeatV);
    void DrawBillboard(__PICTILE_INFO& tile, int x, int y, float z);
    void DrawBillboard(DWORD handle, int x, int y, float z);
    void CutBillboard(__PICTILE_INFO& tile, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, float z);
    void CutBillboard(DWORD handle, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, float z);

    // Rectangles without texture; depth-tested only for z above 1e-7.
    void FillScreen(int x, int y, int width, int height, DWORD color, float z);
    // A vertical gradient: one colour per pixel row.
    void FillScreen(int x, int y, int width, int height, const DWORD* colors, float z);
    void FillScreenClip(int x, int y, int width, int height, DWORD color, float z);

    // The texture manager of a kind; null when that slot of the system globals is empty.
    static CTextureMng* GetTextureMng(ENUM_UI_TEXTUREMNG_TYPE kind);

    // Text: through the font renderers while true-type fonts are on, else through the text
    // device with the font object. Texts may hold the UI's "&" control sequences.
    int GetFontType() const;
    // 0-3 also become the font object's index; the text device's font index takes any value.
    void SetFontType(int type);
    int IsTrueTypeFontEnable() const { return m_bTrueTypeFont; }
    // Switches only when the configuration permits true-type fonts.
    void EnableTrueTypeFont(int on);
    void FrameMoveFont();
    void BeginBatchRenderFont(CTextRenderAttrib* attrib);
    int EndBatchRenderFont();
    int GetFontWidth(char16_t ch);
    int GetFontHeight(char16_t ch);
    int GetFontHeight();
    // The rows below a line's font height that its letters reach when the line is drawn at a
    // place (descenders, and the rows the text device draws below the place): room a window
    // keeps under its last line of text.
    int GetTextRowsBelow();
    // The height of a text's background box: 16, or the font's height with the 2 rows above
    // and below its letters when taller.
    int TextBoxHeight();
    int GetStringWidth(const char16_t* text, int gap, int skipControls);
    int GetStringWidth(const char16_t* text, int length, int gap, int skipControls, int textSpaces, int hyperlinks);
    int GetStringWidthEx(const char16_t* text, int gap, int skipControls, int fontIndex);
    int GetStringNumbInWidth(const char16_t* text, int gap, int skipControls, int& width);
    int GetStringNumbInWidth(const char16_t* text, int maxCount, int& width, char16_t* lastControl);
    // The length of the control sequence at text ('&'), also in length; 0 when none. before:
    // the character before text (0 at a string's start). Never reads past a terminator.
    static int GetCtrlCharLeng(const char16_t* text, int& length, char16_t before = 0);
    // The position of the last colour sequence in the first length characters (-1), its size in length.
    static int GetCtrlCharPos(const char16_t* text, int& length);
    int GetLines(const char16_t* text, int length, DWORD width, DWORD& lines, int charGap, int lineGap);
    void ShowString(const char16_t* text, int length, int x, int y, DWORD color, DWORD backColor, int charGap,
                    int fontIndex);
    void ShowStringAndShadow(const char16_t* text, int length, int x, int y, DWORD color, DWORD backColor, int charGap,
                             int fontIndex);
    void FastShowString(const char16_t* text, int length, int x, int y);
    void FastShowStringAdnShadow(const char16_t* text, int length, int x, int y);
    void ShowStringInRange(const char16_t* text, int length, int x, int y, int width, int height, DWORD color,
                           DWORD color2, int charGap, int lineGap);
    int DrawTextA(const char16_t* text, int x, int y, DWORD color, CTextRenderAttrib* attrib);

    CDynamicVertexBufferForFont* GetVertexBuffer() const { return m_pVertexBuffer; }
    // The text device's attribute block (null without a text device).
    SGfxTextAttri3D* GetFontInfo() const { return m_pTextAttrib; }
    CGfxTextDevice3D* GetTextDevice() const { return m_pTextDevice; }
    CFontRender* GetFontRender(int index) const;
    DWORD GetCurPos() const { return m_dwCurPos; }
    DWORD GetProtectedPos() const { return m_dwProtectedPos; }
    void SetDrawRectangle(CDrawRectangle* rect) { m_pDrawRectangle = rect; }
    void SetPicBatchBuffer(CDynamicVertexBufferWithTexture* buffer) { m_pPicBatchBuffer = buffer; }

    static CUIDriver* s_pDriver;
    static int s_nDefCharGap;
    static int s_nDefLineGap;

    RECT m_rcClip;

protected:
    __PICTILE_INFO* Slot(DWORD handle);
    const __PICTILE_INFO* Slot(DWORD handle) const;
    // Fills slot `slot` by the core build; the handle or 0.
    DWORD FillBuiltSlot(DWORD slot, DWORD texID, CTextureMng* mng, int left, int top, int width, int height,
                        int texWidth, int texHeight);
    DWORD FillNoQuerySlot(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                          int texHeight, ENUM_UI_TEXTUREMNG_TYPE kind, int setKind);
    void ReleaseInnerRecord(int index);
    // Draws strip vertices staged in m_BatchVertex through the vertex buffer.
    void DrawStagedStrip(DWORD vertices);
    // count copies of the tile down a column (vertical) or along a row from (x, y), drawn as
    // triangle strips of the staging buffer's size.
    void DrawPicRun(__PICTILE_INFO& tile, int x, int y, int count, bool vertical);
    // The visible part (offset and size on each axis) of a target rectangle inside m_rcClip;
    // false when nothing is visible.
    bool ClipPart(int x, int y, int width, int height, int& ox, int& oy, int& vw, int& vh) const;

    CGfxFont* m_pFont;
    IDirect3DDevice8* m_pDevice;
    CGfxTextDevice3D* m_pTextDevice;
    SGfxTextAttri3D* m_pTextAttrib;
    __PICTILE_INFO m_PicTile[kUIPicTileCount];
    DWORD m_dwCurPos;
    DWORD m_dwProtectedPos;
    CTexture* m_pOldRenderTexture;
    CDynamicVertexBufferForFont* m_pVertexBuffer;
    SUIPicVertex m_BatchVertex[kUIBatchVertexCount];
    DWORD m_nBatchVertexCount;
    CTexture* m_pBatchTexture;
    DWORD m_dwBatchColor;
    int m_bBatchAlpha;
    int m_bBatch;
    int m_bBatchZBuffer;
    float m_fBatchZ;
    SUIInnerBuffer m_InnerBuffer[kUIInnerBufferCount];
    int m_bInnerBufferPending;
    CFontRender* m_pFontRender[kUIFontRenderCount];
    CDrawRectangle* m_pDrawRectangle;
    CDynamicVertexBufferWithTexture* m_pPicBatchBuffer;
    int m_bPicBatchRender;
    int m_bTrueTypeFont;
    int m_nFontIndex = 0;  // the current font index while there is no text device

    // The stream: its parts in drawing order (each a run of its kind's staged vertices), the
    // rectangles each covers, the staged fills (triangle lists) and glyphs, and the viewport
    // it was staged under.
    enum : uint8_t
    {
        kStreamPic,
        kStreamFill,
        kStreamText
    };
    struct SUIStreamPart
    {
        uint8_t kind;
        DWORD begin;  // first vertex of the part in its kind's vertices
    };
    static constexpr int kStreamPartCount = 8;
    SUIStreamPart m_StreamParts[kStreamPartCount] = {};
    int m_nStreamParts = 0;
    std::vector<SUIStreamRect> m_StreamRects[kStreamPartCount];
    std::vector<SUIFillVertex> m_StreamFill;
    std::vector<SGfxTextVertex> m_StreamText;
    IDirect3DTexture8* m_pStreamAtlas = nullptr;
    CGfxFont* m_pStreamFont = nullptr;  // holds this driver as its glyph sink while glyphs are staged
    CGfxFont* m_pTakingFont = nullptr;  // the font of the driver's string being drawn
    D3DVIEWPORT8 m_StreamViewport{};

private:
    void BeginTint(DWORD color);
    void EndTint(DWORD color);
    int CurFontIndex() const;
    void SetCurFontIndex(int index);
    CFontRender* CurFontRender() const { return GetFontRender(-1); }
    void DrawOnTextDevice(const char16_t* text, int length, int x, int y);
    // Opens the part for a quad covering r, or adds r to it; draws the stream first when the
    // quad would change what the parts opened later show, or the viewport has moved.
    void StreamPlace(uint8_t part, const SUIStreamRect& r);
    void DrawBatchPics(DWORD begin, DWORD count);
    DWORD StreamSize(uint8_t kind) const;
    void DrawFillVertices(const SUIFillVertex* vertices, UINT primitives, D3DPRIMITIVETYPE type, float z);
    // Forgets the staged stream without drawing it.
    void DropStream();
};
