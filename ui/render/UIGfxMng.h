#pragma once
// CUIGfxMng: the animated graphics of the interface ("gfx"): frame animations, trails along
// point paths and sweeping cool-down clocks, all from "UIGfx.dat" in the profile folder.
// Instances are small records owned by their callers; each draw advances and draws one.
// Time is the UI core's frame clock. One manager exists (s_pUIGfxMng). Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/render/PicTileInfo.h"
#include "win32/types.h"

// One frame: a picture tile with its drawing offset and duration.
struct UIGfxFrame
{
    __PICTILE_INFO tile;
    int32_t nOffsetX;
    int32_t nOffsetY;
    uint32_t dwDuration;  // ms
};

#pragma pack(push, 1)
struct UIGfxFileHeader
{
    uint32_t dwReserved;
    uint32_t dwLength;
    uint32_t dwCount1;  // frames, or points
    uint32_t dwCount2;  // gfx, or paths
};
static_assert(sizeof(UIGfxFileHeader) == 16);

struct UIGfxDesc
{
    uint32_t bValid;
    uint32_t dwFirstFrame;
    uint32_t dwFrameNumb;
    uint8_t reserved[32];
};
static_assert(sizeof(UIGfxDesc) == 44);

struct UIGfxPathDesc
{
    uint32_t bValid;
    uint32_t dwFirstPoint;
    uint32_t dwPointNumb;
    uint8_t reserved[48];
};
static_assert(sizeof(UIGfxPathDesc) == 60);

struct UIGfxPathPoint
{
    int32_t x;
    int32_t y;
};
static_assert(sizeof(UIGfxPathPoint) == 8);
#pragma pack(pop)

inline constexpr uint32_t kUIGfxFrameRecordSize = 196;

struct UIGfxInstance
{
    UIGfxInstance() { ClearUp(); }
    void ClearUp() { *this = UIGfxInstance(0); }

    int32_t bPlaying;
    int32_t bLoop;
    uint32_t dwGfxID;
    uint32_t dwReserved;
    uint32_t dwElapsed;  // ms on the current frame
    uint32_t dwFrame;
    uint32_t dwPlayTime;
    int32_t nOffsetX;
    int32_t nOffsetY;
    int32_t nTextPosX;
    int32_t nTextPosY;

private:
    explicit UIGfxInstance(int)
        : bPlaying(0),
          bLoop(0),
          dwGfxID(0),
          dwReserved(0),
          dwElapsed(0),
          dwFrame(0),
          dwPlayTime(0),
          nOffsetX(0),
          nOffsetY(0),
          nTextPosX(0),
          nTextPosY(0)
    {
    }
};
static_assert(sizeof(UIGfxInstance) == 44);

struct UIGfxPathInstance
{
    UIGfxPathInstance() { ClearUp(); }
    void ClearUp()
    {
        dwPathID = 0;
        dwPic = 0;
        nOffsetX = 0;
        nOffsetY = 0;
        dwSpeed = 80;
        dwCurPoint = 0;
        dwTrailLength = 32;
    }

    uint32_t dwPathID;
    uint32_t dwPic;
    int32_t nOffsetX;
    int32_t nOffsetY;
    uint32_t dwSpeed;  // path points per second
    uint32_t dwCurPoint;
    uint32_t dwTrailLength;
};
static_assert(sizeof(UIGfxPathInstance) == 28);

struct UIGfxColorVertex
{
    float x, y, z, rhw;
    uint32_t dwColor;
};
static_assert(sizeof(UIGfxColorVertex) == 20);

// A clock sweeping over one picture. Vertex 0 the centre, 1 the top middle, 2-5 the corners
// clockwise from the top right, 6 the top middle again, 7 the saved copy of the vertex that
// stands at the sweep point.
struct UIGfxClockInstance
{
    UIGfxClockInstance() { ClearUp(); }
    void ClearUp();

    SUIPicVertex Vertex[8];
    float fLastProgress;
    uint32_t dwPic;
    int32_t nSweepVertex;  // 1-5; 0 nothing to draw
    int32_t nSweepX;
    int32_t nSweepY;
    int32_t nCornerAngle;  // degrees
};
static_assert(sizeof(UIGfxClockInstance) == 248);

struct UIGfxClockColorInstance
{
    UIGfxClockColorInstance() { ClearUp(); }
    void ClearUp();

    UIGfxColorVertex Vertex[7];
    float fLastProgress;
    int32_t nSweepVertex;
    int32_t nSweepX;
    int32_t nSweepY;
    int32_t nCornerAngle;
    int32_t nWidth;
    int32_t nHeight;
};
static_assert(sizeof(UIGfxClockColorInstance) == 168);

class CUIGfxMng
{
public:
    CUIGfxMng();
    ~CUIGfxMng();
    CUIGfxMng(const CUIGfxMng&) = delete;
    CUIGfxMng& operator=(const CUIGfxMng&) = delete;

    // Loads "UIGfx.dat" from the profile folder; 1 on success, 0 when it is missing or
    // malformed (the manager then has no gfx).
    int Build();
    // The same from the file's bytes.
    int LoadFromBytes(const uint8_t* data, size_t size);

    void QueryGfx(uint32_t id);
    void ReleaseGfx(uint32_t id);
    void QueryGfx(const uint32_t* ids, int n);
    void ReleaseGfx(const uint32_t* ids, int n);
    void QueryGfx(uint32_t first, uint32_t last);
    void ReleaseGfx(uint32_t first, uint32_t last);
    void QueryGlobalGfx();
    void ReleaseGlobalGfx();
    int IsQueryGfx(uint32_t id) const;
    int IsValidID(uint32_t id) const;

    uint32_t GetGfxWidth(uint32_t id) const;
    uint32_t GetGfxHeight(uint32_t id) const;
    uint32_t GetGfxFrameNumb(uint32_t id) const;
    uint32_t GetGfxMaxID() const { return m_dwGfxNumb; }
    uint32_t GetGfxNumb() const { return m_dwValidGfxNumb; }
    uint32_t GetFrameNumb() const { return m_dwFrameNumb; }
    int GetMemberSize() const;
    int IsValicPath(uint32_t id) const;
    uint32_t GetGfxPathPointNumb(uint32_t id) const;
    uint32_t GetPathNumb() const { return m_dwPathNumb; }
    const UIGfxFrame* GetFrame(uint32_t index) const { return index < m_dwFrameNumb ? &m_pFrames[index] : nullptr; }

    void SetGfxGapTime(uint32_t ms) { m_dwGapTime = ms; }
    uint32_t GetGfxGapTime() const { return m_dwGapTime; }
    void SetDefaultGapTime() { m_dwGapTime = 100; }
    static uint32_t GetDefaultGapTime() { return 100; }

    void ExternGfx(uint32_t id, int width, int height);
    void InitGfxInstanceByGfxID(UIGfxInstance& instance, uint32_t id) const;

    void DrawGfx(UIGfxInstance& instance, int x, int y);
    void DrawGfxNoClip(UIGfxInstance& instance, int x, int y);
    void DrawGfxClip(UIGfxInstance& instance, int x, int y);
    void DrawGfxPath(UIGfxPathInstance& instance, int x, int y);
    // Advances an instance by the frame delta; the frame to draw, or null.
    UIGfxFrame* AdvanceFrame(UIGfxInstance& instance, uint32_t delta);

    // "&3" + width, height (three digits each) + id (four digits), in a shared buffer.
    const char16_t* GetFormatString(uint32_t id, int dx, int dy) const;
    static int GetGfxWidthInString(const char16_t* code);
    static int GetGfxHeightInString(const char16_t* code);
    static uint32_t GetGfxHandleInString(const char16_t* code);

    void InitGfxClockInstance(UIGfxClockInstance& clock, uint32_t pic) const;
    void SetGfxClockProgress(UIGfxClockInstance& clock, float progress) const;
    void DrawGfxClock(UIGfxClockInstance& clock, int x, int y) const;
    void InitGfxClockInstanceNoPic(UIGfxClockColorInstance& clock, int width, int height, uint32_t color) const;
    void SetGfxClockProgressNoPic(UIGfxClockColorInstance& clock, float progress) const;
    void DrawGfxClockNoPic(UIGfxClockColorInstance& clock, int x, int y) const;

    void UpdataAllGfxInstancePos(const char16_t*, int) {}
    // Draws a text whose "&3" codes stand for gfx: the text in white with a gap of 2 through
    // the driver, each gfx (its first frames' pace, looping) in the space its code leaves.
    void DrawGfxString(const char16_t* text, int length, int x, int y);

    static CUIGfxMng* s_pUIGfxMng;

private:
    void Reset();
    const UIGfxDesc* ValidGfx(uint32_t id) const;
    const UIGfxPathDesc* ValidPath(uint32_t id) const;
    void DrawFrameWhole(UIGfxFrame& frame, const UIGfxInstance& instance, int x, int y, int clip);

    UIGfxFrame* m_pFrames;
    UIGfxDesc* m_pGfx;
    uint32_t m_dwFrameNumb = 0;
    uint32_t m_dwGfxNumb = 0;
    uint32_t m_dwValidGfxNumb = 0;
    UIGfxFrame m_BuiltinFrame;
    UIGfxDesc m_BuiltinGfx;
    uint32_t m_dwGapTime = 100;
    UIGfxPathPoint* m_pPoints;
    UIGfxPathDesc* m_pPaths;
    uint32_t m_dwPointNumb = 0;
    uint32_t m_dwPathNumb = 0;
    UIGfxPathPoint m_BuiltinPoint;
    UIGfxPathDesc m_BuiltinPath;

    std::vector<UIGfxFrame> m_Frames;
    std::vector<UIGfxDesc> m_Gfx;
    std::vector<UIGfxPathPoint> m_Points;
    std::vector<UIGfxPathDesc> m_Paths;
};

// The UI frame clock: this frame's time and the difference to the frame before (0 without a
// UI server).
DWORD UIGfxFrameTime();
DWORD UIGfxFrameDelta();

// Blinks a value: while on, alpha runs with the frame delta; on and off swap after their
// times.
void UI_LogicFlick(int& on, DWORD& stamp, DWORD& alpha, DWORD onTime, DWORD offTime, DWORD speed);
