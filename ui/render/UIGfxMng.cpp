#include "ui/render/UIGfxMng.h"

#include <cmath>
#include <cstring>
#include <string>

#include "system/core/PathMng.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/cfile.h"
#include "win32/crt.h"

CUIGfxMng* CUIGfxMng::s_pUIGfxMng = nullptr;

namespace
{
constexpr uint32_t kGlobalGfxIds[] = {9, 10, 11, 12, 94, 112, 113, 114};
constexpr float kGfxDegToRad = 0.017453292f;
constexpr float kGfxRadToDeg = 57.295776f;

uint32_t GfxReadU32(const uint8_t* p)
{
    uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

int32_t GfxReadI32(const uint8_t* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

CTexture* QueryGfxTexture(CTextureMng* mng, DWORD texID)
{
    return mng->QueryTexture(texID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
}

int GfxTrunc(double v)
{
    return static_cast<int>(std::trunc(v));
}

// Three decimal digits of a code's characters; 0 when the code ends before them.
int GfxDecodeDigits(const char16_t* code, int from, int count)
{
    if (!code) return 0;
    for (int i = 0; i < from + count; ++i)
        if (code[i] == 0) return 0;
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (static_cast<int>(code[i]) - '0');
    return v;
}
}  // namespace

DWORD UIGfxFrameTime()
{
    CUIServer* server = CUIServer::svrGetUIServer();
    return server ? server->svrGetUICore().m_dwCurFrameTick : 0;
}

DWORD UIGfxFrameDelta()
{
    CUIServer* server = CUIServer::svrGetUIServer();
    if (!server) return 0;
    const CUICore& core = server->svrGetUICore();
    return core.m_dwCurFrameTick - core.m_dwLastFrameTick;
}

// --- construction and loading ---

CUIGfxMng::CUIGfxMng()
{
    std::memset(static_cast<void*>(&m_BuiltinFrame), 0, sizeof m_BuiltinFrame);
    m_BuiltinFrame.tile.pTextureMng = CUIDriver::GetTextureMng(UI_TEXTUREMNG_UI);
    std::memset(&m_BuiltinGfx, 0, sizeof m_BuiltinGfx);
    std::memset(&m_BuiltinPoint, 0, sizeof m_BuiltinPoint);
    std::memset(&m_BuiltinPath, 0, sizeof m_BuiltinPath);
    Reset();
    s_pUIGfxMng = this;
}

CUIGfxMng::~CUIGfxMng()
{
    if (s_pUIGfxMng == this) s_pUIGfxMng = nullptr;
}

void CUIGfxMng::Reset()
{
    m_Frames.clear();
    m_Gfx.clear();
    m_Points.clear();
    m_Paths.clear();
    m_pFrames = &m_BuiltinFrame;
    m_pGfx = &m_BuiltinGfx;
    m_pPoints = &m_BuiltinPoint;
    m_pPaths = &m_BuiltinPath;
    m_dwFrameNumb = m_dwGfxNumb = m_dwValidGfxNumb = 0;
    m_dwPointNumb = m_dwPathNumb = 0;
}

int CUIGfxMng::Build()
{
    const std::string path = std::string(g_PathMng.GetProfilePath()) + "UIGfx.dat";
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return 0;
    const ULONGLONG length = file.GetLength();
    if (length < sizeof(UIGfxFileHeader) || length >= 0x100000000ull) return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), static_cast<UINT>(length)) != length) return 0;
    return LoadFromBytes(bytes.data(), bytes.size());
}

int CUIGfxMng::LoadFromBytes(const uint8_t* data, size_t size)
{
    if (!data || size < sizeof(UIGfxFileHeader)) return 0;
    const uint32_t length = GfxReadU32(data + 4);
    const uint32_t frames = GfxReadU32(data + 8);
    const uint32_t gfx = GfxReadU32(data + 12);
    if (length != size || length == 0 || frames == 0 || gfx == 0) return 0;
    // Every table must lie inside the file.
    uint64_t pos = sizeof(UIGfxFileHeader);
    const uint64_t gfxStart = pos + uint64_t{frames} * kUIGfxFrameRecordSize;
    const uint64_t gfxEnd = gfxStart + uint64_t{gfx} * sizeof(UIGfxDesc);
    if (gfxEnd > size) return 0;

    uint32_t points = 0, paths = 0;
    uint64_t pointStart = 0, pathStart = 0;
    if (gfxEnd + sizeof(UIGfxFileHeader) <= size)
    {
        points = GfxReadU32(data + gfxEnd + 8);
        paths = GfxReadU32(data + gfxEnd + 12);
        pointStart = gfxEnd + sizeof(UIGfxFileHeader);
        pathStart = pointStart + uint64_t{points} * sizeof(UIGfxPathPoint);
        if (points && paths && pathStart + uint64_t{paths} * sizeof(UIGfxPathDesc) > size) return 0;
    }

    Reset();
    m_Frames.resize(frames);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const uint8_t* r = data + pos + uint64_t{i} * kUIGfxFrameRecordSize;
        UIGfxFrame& f = m_Frames[i];
        std::memset(static_cast<void*>(&f), 0, sizeof f);
        ReadPicTileRecord(r, f.tile);
        std::memset(f.tile.szName, 0, sizeof f.tile.szName);
        f.tile.pTexture = nullptr;
        f.tile.eTexMngType = GfxReadU32(r + 160);
        f.tile.pTextureMng = CUIDriver::GetTextureMng(f.tile.eTexMngType == UI_TEXTUREMNG_SHELL ? UI_TEXTUREMNG_SHELL
                                                                                                : UI_TEXTUREMNG_UI);
        f.tile.nQueryCount = 0;
        f.nOffsetX = GfxReadI32(r + 164);
        f.nOffsetY = GfxReadI32(r + 168);
        f.dwDuration = GfxReadU32(r + 172);
    }
    m_Gfx.resize(gfx);
    std::memcpy(m_Gfx.data(), data + gfxStart, uint64_t{gfx} * sizeof(UIGfxDesc));
    m_pFrames = m_Frames.data();
    m_pGfx = m_Gfx.data();
    m_dwFrameNumb = frames;
    m_dwGfxNumb = gfx;
    for (UIGfxDesc& d : m_Gfx)
    {
        if (d.dwFirstFrame >= frames) d.dwFirstFrame = frames - 1;
        if (uint64_t{d.dwFirstFrame} + d.dwFrameNumb > frames) d.dwFrameNumb = frames - d.dwFirstFrame;
        if (d.bValid) ++m_dwValidGfxNumb;
    }

    if (points && paths)
    {
        m_Points.resize(points);
        std::memcpy(m_Points.data(), data + pointStart, uint64_t{points} * sizeof(UIGfxPathPoint));
        m_Paths.resize(paths);
        std::memcpy(m_Paths.data(), data + pathStart, uint64_t{paths} * sizeof(UIGfxPathDesc));
        m_pPoints = m_Points.data();
        m_pPaths = m_Paths.data();
        m_dwPointNumb = points;
        m_dwPathNumb = paths;
        for (UIGfxPathDesc& p : m_Paths)
        {
            if (p.dwFirstPoint > points) p.dwFirstPoint = 0;
            if (uint64_t{p.dwFirstPoint} + p.dwPointNumb > points) p.dwPointNumb = points - p.dwFirstPoint;
        }
    }
    QueryGlobalGfx();
    return 1;
}

// --- ids ---

const UIGfxDesc* CUIGfxMng::ValidGfx(uint32_t id) const
{
    if (id == 0 || id > m_dwGfxNumb) return nullptr;
    return m_pGfx[id - 1].bValid ? &m_pGfx[id - 1] : nullptr;
}

const UIGfxPathDesc* CUIGfxMng::ValidPath(uint32_t id) const
{
    if (id == 0 || id > m_dwPathNumb) return nullptr;
    return m_pPaths[id - 1].bValid ? &m_pPaths[id - 1] : nullptr;
}

void CUIGfxMng::QueryGfx(uint32_t id)
{
    const UIGfxDesc* d = ValidGfx(id);
    if (!d) return;
    for (uint32_t i = 0; i < d->dwFrameNumb; ++i)
    {
        __PICTILE_INFO& tile = m_pFrames[d->dwFirstFrame + i].tile;
        if (!tile.pTextureMng) continue;
        tile.pTexture = QueryGfxTexture(tile.pTextureMng, tile.dwTexID);
        if (tile.pTexture) ++tile.nQueryCount;
    }
}

void CUIGfxMng::ReleaseGfx(uint32_t id)
{
    const UIGfxDesc* d = ValidGfx(id);
    if (!d) return;
    for (uint32_t i = 0; i < d->dwFrameNumb; ++i)
    {
        __PICTILE_INFO& tile = m_pFrames[d->dwFirstFrame + i].tile;
        if (!tile.pTextureMng || tile.nQueryCount <= 0) continue;
        tile.pTextureMng->ReleaseTexture(tile.dwTexID, 1);
        // The last release lets go of the texture: its manager may free it.
        if (--tile.nQueryCount == 0) tile.pTexture = nullptr;
    }
}

void CUIGfxMng::QueryGfx(const uint32_t* ids, int n)
{
    if (!ids) return;
    for (int i = 0; i < n; ++i) QueryGfx(ids[i]);
}

void CUIGfxMng::ReleaseGfx(const uint32_t* ids, int n)
{
    if (!ids) return;
    for (int i = 0; i < n; ++i) ReleaseGfx(ids[i]);
}

void CUIGfxMng::QueryGfx(uint32_t first, uint32_t last)
{
    for (uint64_t id = first; id <= last; ++id) QueryGfx(static_cast<uint32_t>(id));
}

void CUIGfxMng::ReleaseGfx(uint32_t first, uint32_t last)
{
    for (uint64_t id = first; id <= last; ++id) ReleaseGfx(static_cast<uint32_t>(id));
}

void CUIGfxMng::QueryGlobalGfx()
{
    for (uint32_t id : kGlobalGfxIds)
        if (id <= m_dwGfxNumb) QueryGfx(id);
}

void CUIGfxMng::ReleaseGlobalGfx()
{
    for (uint32_t id : kGlobalGfxIds)
        if (id <= m_dwGfxNumb) ReleaseGfx(id);
}

int CUIGfxMng::IsQueryGfx(uint32_t id) const
{
    const UIGfxDesc* d = ValidGfx(id);
    return d && m_pFrames[d->dwFirstFrame].tile.nQueryCount > 0;
}

int CUIGfxMng::IsValidID(uint32_t id) const
{
    return ValidGfx(id) ? 1 : 0;
}

uint32_t CUIGfxMng::GetGfxWidth(uint32_t id) const
{
    const UIGfxDesc* d = ValidGfx(id);
    return d ? m_pFrames[d->dwFirstFrame].tile.dwWidth : 0;
}

uint32_t CUIGfxMng::GetGfxHeight(uint32_t id) const
{
    const UIGfxDesc* d = ValidGfx(id);
    return d ? m_pFrames[d->dwFirstFrame].tile.dwHeight : 0;
}

uint32_t CUIGfxMng::GetGfxFrameNumb(uint32_t id) const
{
    const UIGfxDesc* d = ValidGfx(id);
    return d ? d->dwFrameNumb : 0;
}

int CUIGfxMng::GetMemberSize() const
{
    return static_cast<int>(44 * m_dwValidGfxNumb + kUIGfxFrameRecordSize * m_dwFrameNumb + 348);
}

int CUIGfxMng::IsValicPath(uint32_t id) const
{
    return ValidPath(id) ? 1 : 0;
}

uint32_t CUIGfxMng::GetGfxPathPointNumb(uint32_t id) const
{
    const UIGfxPathDesc* p = ValidPath(id);
    return p ? p->dwPointNumb : 0;
}

void CUIGfxMng::ExternGfx(uint32_t id, int width, int height)
{
    const UIGfxDesc* d = ValidGfx(id);
    if (!d) return;
    for (uint32_t i = 0; i < d->dwFrameNumb; ++i)
    {
        m_pFrames[d->dwFirstFrame + i].tile.dwWidth = static_cast<uint32_t>(width);
        m_pFrames[d->dwFirstFrame + i].tile.dwHeight = static_cast<uint32_t>(height);
    }
}

void CUIGfxMng::InitGfxInstanceByGfxID(UIGfxInstance& instance, uint32_t id) const
{
    const UIGfxDesc* d = ValidGfx(id);
    if (!d || d->dwFrameNumb == 0) return;
    instance.dwFrame = static_cast<uint32_t>(msvc_rand()) % d->dwFrameNumb;
    instance.dwElapsed = static_cast<uint32_t>(msvc_rand()) % 256;
}

// --- frame animation ---

UIGfxFrame* CUIGfxMng::AdvanceFrame(UIGfxInstance& instance, uint32_t delta)
{
    const UIGfxDesc* d = ValidGfx(instance.dwGfxID);
    if (!d) return nullptr;
    const uint32_t count = d->dwFrameNumb;
    if (instance.dwFrame >= count) instance.dwFrame = 0;
    const uint64_t current = uint64_t{d->dwFirstFrame} + instance.dwFrame;
    m_dwGapTime = current < m_dwFrameNumb ? m_pFrames[current].dwDuration : 0;
    instance.dwElapsed += delta;
    uint64_t frame = instance.dwFrame;
    if (m_dwGapTime == 0)
    {
        // A frame without duration is shown for one draw.
        if (delta) ++frame;
        instance.dwElapsed = 0;
    }
    else if (instance.dwElapsed > m_dwGapTime)
    {
        // At the pace of the frame the step began on.
        const uint32_t steps = (instance.dwElapsed - 1) / m_dwGapTime;
        frame += steps;
        instance.dwElapsed -= steps * m_dwGapTime;
    }
    if (frame >= count)
    {
        if (instance.bLoop)
            frame = count ? frame % count : 0;
        else
            frame = count ? count - 1 : 0;
    }
    instance.dwFrame = static_cast<uint32_t>(frame);
    const uint64_t index = uint64_t{d->dwFirstFrame} + instance.dwFrame;
    return index < m_dwFrameNumb ? &m_pFrames[index] : nullptr;
}

void CUIGfxMng::DrawFrameWhole(UIGfxFrame& frame, const UIGfxInstance& instance, int x, int y, int clip)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    if (clip)
        drv->DrawPicClip(frame.tile, x + instance.nOffsetX, y + instance.nOffsetY);
    else
        drv->DrawPic(frame.tile, x + instance.nOffsetX, y + instance.nOffsetY);
}

void CUIGfxMng::DrawGfxNoClip(UIGfxInstance& instance, int x, int y)
{
    if (UIGfxFrame* frame = AdvanceFrame(instance, UIGfxFrameDelta())) DrawFrameWhole(*frame, instance, x, y, 0);
}

void CUIGfxMng::DrawGfxClip(UIGfxInstance& instance, int x, int y)
{
    if (UIGfxFrame* frame = AdvanceFrame(instance, UIGfxFrameDelta())) DrawFrameWhole(*frame, instance, x, y, 1);
}

void CUIGfxMng::DrawGfx(UIGfxInstance& instance, int x, int y)
{
    UIGfxFrame* frame = AdvanceFrame(instance, UIGfxFrameDelta());
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!frame || !drv) return;
    const SGfxTextAttri3D* attr = drv->GetFontInfo();
    if (!attr || (attr->dwFormat & 0x4))
    {
        drv->SetOldRenderTexture(nullptr);
        DrawFrameWhole(*frame, instance, x, y, 0);
        return;
    }
    const RECT& rc = attr->rcClip;
    const int w = static_cast<int>(frame->tile.dwWidth), h = static_cast<int>(frame->tile.dwHeight);
    const int a = x + instance.nOffsetX, c = y + instance.nOffsetY;
    if (a + w < rc.left || rc.right < a || c + h < rc.top || rc.bottom < c) return;
    int sx = 0, sy = 0, cw = w, ch = h;
    if (a < rc.left)
    {
        sx = rc.left - a;
        cw -= sx;
    }
    else if (a + w > rc.right)
        cw = rc.right - a;
    if (c < rc.top)
    {
        sy = rc.top - c;
        ch -= sy;
    }
    else if (c + h > rc.bottom)
        ch = rc.bottom - c;
    if (cw > 0 && ch > 0) drv->CutPic(frame->tile, a + frame->nOffsetX + sx, c + frame->nOffsetY + sy, sx, sy, cw, ch);
}

void CUIGfxMng::DrawGfxPath(UIGfxPathInstance& instance, int x, int y)
{
    const UIGfxPathDesc* p = ValidPath(instance.dwPathID);
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!p || p->dwPointNumb == 0 || !drv) return;
    const uint32_t count = p->dwPointNumb;
    instance.dwCurPoint = (instance.dwCurPoint + UIGfxFrameDelta() * instance.dwSpeed / 1000) % count;
    // A trail of no pictures draws nothing (its alpha step would divide by zero).
    if (instance.dwTrailLength == 0) return;
    drv->__Effect_Alpha_Open();
    uint32_t point = instance.dwCurPoint;
    for (uint32_t i = 0; i < instance.dwTrailLength; ++i)
    {
        drv->__Effect_Set_Alpha(static_cast<DWORD>((uint64_t{i} * 255 + 255) / instance.dwTrailLength));
        const UIGfxPathPoint& pt = m_pPoints[p->dwFirstPoint + point];
        drv->DrawPic(instance.dwPic, x + instance.nOffsetX + pt.x, y + instance.nOffsetY + pt.y);
        if (++point >= count) point = 0;
    }
    drv->__Effect_Alpha_Close();
}

// --- codes in rich text ---

const char16_t* CUIGfxMng::GetFormatString(uint32_t id, int dx, int dy) const
{
    static char16_t s_Code[13];
    const int w = dx + static_cast<int>(GetGfxWidth(id));
    const int h = dy + static_cast<int>(GetGfxHeight(id));
    const int idv = static_cast<int>(id);
    s_Code[0] = u'&';
    s_Code[1] = u'3';
    s_Code[2] = static_cast<char16_t>(u'0' + w / 100);
    s_Code[3] = static_cast<char16_t>(u'0' + w % 100 / 10);
    s_Code[4] = static_cast<char16_t>(u'0' + w % 10);
    s_Code[5] = static_cast<char16_t>(u'0' + h / 100);
    s_Code[6] = static_cast<char16_t>(u'0' + h % 100 / 10);
    s_Code[7] = static_cast<char16_t>(u'0' + h % 10);
    s_Code[8] = static_cast<char16_t>(u'0' + idv / 1000);
    s_Code[9] = static_cast<char16_t>(u'0' + idv % 1000 / 100);
    s_Code[10] = static_cast<char16_t>(u'0' + idv % 100 / 10);
    s_Code[11] = static_cast<char16_t>(u'0' + idv % 10);
    s_Code[12] = 0;
    return s_Code;
}

int CUIGfxMng::GetGfxWidthInString(const char16_t* code)
{
    return GfxDecodeDigits(code, 2, 3);
}

int CUIGfxMng::GetGfxHeightInString(const char16_t* code)
{
    return GfxDecodeDigits(code, 5, 3);
}

uint32_t CUIGfxMng::GetGfxHandleInString(const char16_t* code)
{
    const int v = GfxDecodeDigits(code, 8, 4);
    return v < 0 ? 0 : static_cast<uint32_t>(v);
}

void CUIGfxMng::DrawGfxString(const char16_t* text, int length, int x, int y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !text) return;
    int n = 0;
    while (text[n] && (length < 0 || n < length)) ++n;
    const std::u16string all(text, static_cast<size_t>(n));
    if (all.find(u'&') == std::u16string::npos)
    {
        drv->ShowString(all.c_str(), n, x, y, 0xFFFFFFFFu, 0, 2, 0);
        return;
    }
    int pen = x;
    size_t start = 0;
    auto flush = [&](size_t end)
    {
        if (end <= start) return;
        const std::u16string part = all.substr(start, end - start);
        drv->ShowString(part.c_str(), static_cast<int>(part.size()), pen, y, 0xFFFFFFFFu, 0, 2, 0);
        pen += drv->GetStringWidth(part.c_str(), 2, 1) + 2;
    };
    for (size_t i = 0; i + 12 <= all.size(); ++i)
    {
        if (all[i] != u'&' || all[i + 1] != u'3') continue;
        bool digits = true;
        for (size_t k = i + 2; k < i + 12; ++k) digits = digits && all[k] >= u'0' && all[k] <= u'9';
        if (!digits) continue;
        flush(i);
        UIGfxInstance inst;
        inst.dwGfxID = GetGfxHandleInString(all.c_str() + i);
        inst.bLoop = 1;
        DrawGfxNoClip(inst, pen, y);
        pen += GetGfxWidthInString(all.c_str() + i) + 2;
        start = i + 12;
        i += 11;
    }
    flush(all.size());
}

// --- clocks ---

void UIGfxClockInstance::ClearUp()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void UIGfxClockColorInstance::ClearUp()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

namespace
{
// The sweep point and vertex for b degrees on a w x h rectangle whose corner angle is a;
// halfW and halfH are the halves the tangents multiply.
void GfxSweep(int b, int w, int h, int a, double halfW, double halfH, int& vertex, int& sx, int& sy)
{
    const int hw = w / 2, hh = h / 2;
    auto t = [](int d) { return std::tan(static_cast<double>(static_cast<float>(d) * kGfxDegToRad)); };
    if (b <= 90)
    {
        if (b < a)
        {
            vertex = 1;
            sx = hw + GfxTrunc(t(b) * halfH);
            sy = 0;
        }
        else
        {
            vertex = 2;
            sx = w;
            sy = b == 90 ? hh : hh - GfxTrunc(t(90 - b) * halfW);
        }
    }
    else if (b <= 180)
    {
        if (b < 180 - a)
        {
            vertex = 2;
            sx = w;
            sy = hh + GfxTrunc(t(b - 90) * halfW);
        }
        else
        {
            vertex = 3;
            sx = b == 180 ? hw : hw + GfxTrunc(t(180 - b) * halfH);
            sy = h;
        }
    }
    else if (b <= 270)
    {
        if (b < 180 + a)
        {
            vertex = 3;
            sx = hw - GfxTrunc(t(b - 180) * halfH);
            sy = h;
        }
        else
        {
            vertex = 4;
            sx = 0;
            sy = b == 270 ? hh : hh + GfxTrunc(t(270 - b) * halfW);
        }
    }
    else if (b < 360 - a)
    {
        vertex = 4;
        sx = 0;
        sy = hh - GfxTrunc(t(b - 270) * halfW);
    }
    else
    {
        vertex = 5;
        sx = b == 360 ? hw : hw - GfxTrunc(t(360 - b) * halfH);
        sy = 0;
    }
}

float ClampGfxProgress(float p)
{
    if (!(p > 0.0f)) return 0.0f;
    return p > 1.0f ? 1.0f : p;
}

float GfxUVDivisor(uint32_t size)
{
    return size > 2 ? static_cast<float>(size - 1) : 1.0f;
}
}  // namespace

void CUIGfxMng::InitGfxClockInstance(UIGfxClockInstance& clock, uint32_t pic) const
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || pic < 1 || pic > kUIPicTileCount) return;
    const __PICTILE_INFO* tile = drv->FastGetPicInfo(pic);
    if (!tile || !tile->bValid) return;
    const float tw = GfxUVDivisor(tile->dwTexWidth), th = GfxUVDivisor(tile->dwTexHeight);
    const float l = static_cast<float>(tile->nLeft), t = static_cast<float>(tile->nTop);
    const float lu = l / tw, ru = (l + static_cast<float>(tile->dwWidth)) / tw;
    const float cu = (l + static_cast<float>(tile->dwWidth >> 1)) / tw;
    const float tv = t / th, bv = (t + static_cast<float>(tile->dwHeight)) / th;
    const float cv = (t + static_cast<float>(tile->dwHeight >> 1)) / th;
    const float uv[7][2] = {{cu, cv}, {cu, tv}, {ru, tv}, {ru, bv}, {lu, bv}, {lu, tv}, {cu, tv}};
    for (int i = 0; i < 7; ++i)
    {
        clock.Vertex[i] = SUIPicVertex{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFF0000u, uv[i][0], uv[i][1]};
    }
    clock.Vertex[7] = clock.Vertex[0];
    clock.nCornerAngle =
        tile->dwHeight ? GfxTrunc(std::atan(static_cast<double>(tile->dwWidth) / tile->dwHeight) * kGfxRadToDeg) : 90;
    clock.fLastProgress = 0.0f;
    clock.nSweepVertex = 0;
    clock.dwPic = pic;
}

void CUIGfxMng::SetGfxClockProgress(UIGfxClockInstance& clock, float progress) const
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    const __PICTILE_INFO* tile = drv ? drv->FastGetPicInfo(clock.dwPic) : nullptr;
    if (!tile) return;
    progress = ClampGfxProgress(progress);
    const int b = GfxTrunc(progress * 360.0f);
    if (b == GfxTrunc(clock.fLastProgress * 360.0f)) return;
    if (clock.nSweepVertex >= 1 && clock.nSweepVertex <= 5) clock.Vertex[clock.nSweepVertex] = clock.Vertex[7];
    clock.fLastProgress = progress;
    const int w = static_cast<int>(tile->dwWidth), h = static_cast<int>(tile->dwHeight);
    int vertex = 0, sx = 0, sy = 0;
    GfxSweep(b, w, h, clock.nCornerAngle, w / 2.0, h / 2.0, vertex, sx, sy);
    clock.nSweepVertex = vertex;
    clock.nSweepX = sx;
    clock.nSweepY = sy;
    clock.Vertex[7] = clock.Vertex[vertex];
    const float tw = GfxUVDivisor(tile->dwTexWidth), th = GfxUVDivisor(tile->dwTexHeight);
    if (vertex == 1 || vertex == 3 || vertex == 5)
        clock.Vertex[vertex].tu = static_cast<float>(tile->nLeft + sx) / tw;
    else
        clock.Vertex[vertex].tv = static_cast<float>(tile->nTop + sy) / th;
}

namespace
{
template <class V>
void PlaceClockVertices(V* v, int s, int x, int y, int w, int h, int sx, int sy)
{
    auto at = [](V& vx, float px, float py)
    {
        vx.x = px;
        vx.y = py;
        vx.z = 0.0f;
        vx.rhw = 1.0f;
    };
    at(v[s], static_cast<float>(x + sx), static_cast<float>(y + sy));
    const float corners[6][2] = {{0, 0},
                                 {0, 0},
                                 {static_cast<float>(x + w), static_cast<float>(y)},
                                 {static_cast<float>(x + w), static_cast<float>(y + h)},
                                 {static_cast<float>(x), static_cast<float>(y + h)},
                                 {static_cast<float>(x), static_cast<float>(y)}};
    for (int i = s + 1; i <= 5; ++i) at(v[i], corners[i][0], corners[i][1]);
    at(v[6], static_cast<float>(x + w / 2), static_cast<float>(y));
}
}  // namespace

void CUIGfxMng::DrawGfxClock(UIGfxClockInstance& clock, int x, int y) const
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || clock.nSweepVertex < 1 || clock.nSweepVertex > 5) return;
    const __PICTILE_INFO* tile = drv->FastGetPicInfo(clock.dwPic);
    IDirect3DDevice8* dev = drv->GetD3dDevice();
    if (!tile || !tile->pTexture || !dev) return;
    const int s = clock.nSweepVertex;
    const int w = static_cast<int>(tile->dwWidth), h = static_cast<int>(tile->dwHeight);
    clock.Vertex[0].x = static_cast<float>(x + w / 2);
    clock.Vertex[0].y = static_cast<float>(y + h / 2);
    clock.Vertex[0].z = 0.0f;
    clock.Vertex[0].rhw = 1.0f;
    PlaceClockVertices(clock.Vertex, s, x, y, w, h, clock.nSweepX, clock.nSweepY);
    const SUIPicVertex saved = clock.Vertex[s - 1];
    if (s - 1 != 0) clock.Vertex[s - 1] = clock.Vertex[0];
    dev->SetVertexShader(kUIPicVertexFvf);
    dev->SetTexture(0, tile->pTexture->GetD3DTexture());
    dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, static_cast<UINT>(6 - s), &clock.Vertex[s - 1], sizeof(SUIPicVertex));
    drv->SetOldRenderTexture(nullptr);
    clock.Vertex[s - 1] = saved;
}

void CUIGfxMng::InitGfxClockInstanceNoPic(UIGfxClockColorInstance& clock, int width, int height, uint32_t color) const
{
    clock.ClearUp();
    for (UIGfxColorVertex& v : clock.Vertex) v.dwColor = color;
    clock.nWidth = width;
    clock.nHeight = width < 0 || height < 0 ? 1 : height;
    clock.nCornerAngle =
        clock.nHeight ? GfxTrunc(std::atan(static_cast<double>(width) / clock.nHeight) * kGfxRadToDeg) : 90;
}

void CUIGfxMng::SetGfxClockProgressNoPic(UIGfxClockColorInstance& clock, float progress) const
{
    progress = ClampGfxProgress(progress);
    const int b = GfxTrunc(progress * 360.0f);
    if (b == GfxTrunc(clock.fLastProgress * 360.0f)) return;
    clock.fLastProgress = progress;
    int vertex = 0, sx = 0, sy = 0;
    GfxSweep(b, clock.nWidth, clock.nHeight, clock.nCornerAngle, clock.nWidth / 2, clock.nHeight / 2, vertex, sx, sy);
    clock.nSweepVertex = vertex;
    clock.nSweepX = sx;
    clock.nSweepY = sy;
}

void CUIGfxMng::DrawGfxClockNoPic(UIGfxClockColorInstance& clock, int x, int y) const
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    IDirect3DDevice8* dev = drv ? drv->GetD3dDevice() : nullptr;
    if (!dev || clock.nSweepVertex < 1 || clock.nSweepVertex > 5) return;
    const int s = clock.nSweepVertex;
    UIGfxColorVertex& before = clock.Vertex[s - 1];
    before.x = static_cast<float>(x + clock.nWidth / 2);
    before.y = static_cast<float>(y + clock.nHeight / 2);
    before.z = 0.0f;
    before.rhw = 1.0f;
    PlaceClockVertices(clock.Vertex, s, x, y, clock.nWidth, clock.nHeight, clock.nSweepX, clock.nSweepY);
    dev->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, static_cast<UINT>(6 - s), &clock.Vertex[s - 1], sizeof(UIGfxColorVertex));
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
}

// --- blinking ---

void UI_LogicFlick(int& on, DWORD& stamp, DWORD& alpha, DWORD onTime, DWORD offTime, DWORD speed)
{
    const DWORD now = UIGfxFrameTime();
    if (on)
    {
        alpha += UIGfxFrameDelta() * speed / 1000;
        const DWORD q = (alpha + 254) / 255;
        if (!(q & 2)) alpha -= 2;
        alpha %= 256;
        if (stamp + onTime < now)
        {
            stamp = now;
            on = 0;
            alpha = 255;
        }
    }
    else if (stamp + offTime < now)
    {
        on = 1;
        stamp = now;
        alpha = 255;
    }
}
