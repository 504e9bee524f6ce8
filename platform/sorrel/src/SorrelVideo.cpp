// The video state over the tick clock.

#include "sorrel/SorrelVideo.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "d3d8/D3D8.h"
#include "sorrel/SorrelConfig.h"
#include "win32/clock.h"
#include "win32/host_path.h"
#include "win32/registry.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace
{
struct VideoState
{
    std::mutex lock;
    bool playing = false;
    bool timed = false;
    ULONGLONG endTick = 0;
};

VideoState& Video()
{
    static VideoState state;
    return state;
}

// Ends a timed video whose time has passed; call with the lock held.
void ExpireVideo(VideoState& v)
{
    if (v.playing && v.timed && GetTickCount64() >= v.endTick) v.playing = false;
}
}  // namespace

BOOL Sorrel_VIDEO_IsPlaying()
{
    VideoState& v = Video();
    std::lock_guard<std::mutex> hold(v.lock);
    ExpireVideo(v);
    return v.playing ? TRUE : FALSE;
}

HRESULT Sorrel_VIDEO_Stop()
{
    VideoState& v = Video();
    std::lock_guard<std::mutex> hold(v.lock);
    ExpireVideo(v);
    const bool was = v.playing;
    v.playing = false;
    return was ? S_OK : S_FALSE;
}

namespace sorrel
{
void StartVideo(uint32_t durationMs)
{
    VideoState& v = Video();
    std::lock_guard<std::mutex> hold(v.lock);
    v.playing = true;
    v.timed = durationMs != 0;
    v.endTick = GetTickCount64() + durationMs;
}
}  // namespace sorrel

namespace
{
constexpr int kDtMaxSide = 4096;  // the largest texture the device makes
constexpr ULONGLONG kDtDefaultFrameMs = 40;
constexpr const char* kDtCodecKey = "Software\\XviD MPEG4 Codec";

// One open file, its MPEG-4 part 2 decoder and the conversion to 32-bit BGRA rows.
class DtDecoder
{
public:
    DtDecoder() = default;
    DtDecoder(const DtDecoder&) = delete;
    DtDecoder& operator=(const DtDecoder&) = delete;
    ~DtDecoder() { Close(); }

    bool Open(const std::string& hostPath)
    {
        Close();
        if (avformat_open_input(&m_fmt, hostPath.c_str(), nullptr, nullptr) < 0) return false;
        if (avformat_find_stream_info(m_fmt, nullptr) < 0) return false;
        m_stream = av_find_best_stream(m_fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (m_stream < 0) return false;
        const AVStream* st = m_fmt->streams[m_stream];
        if (st->codecpar->codec_id != AV_CODEC_ID_MPEG4) return false;
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG4);
        if (!codec) return false;
        m_ctx = avcodec_alloc_context3(codec);
        if (!m_ctx || avcodec_parameters_to_context(m_ctx, st->codecpar) < 0) return false;
        m_ctx->thread_count = 1;
        m_ctx->max_pixels = static_cast<int64_t>(kDtMaxSide) * kDtMaxSide;  // no frame larger than a texture
        if (avcodec_open2(m_ctx, codec, nullptr) < 0) return false;
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
        if (!m_packet || !m_frame) return false;
        m_timeBaseMs = 1000.0 * av_q2d(st->time_base);
        const AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
        m_frameMs = kDtDefaultFrameMs;
        if (rate.num > 0 && rate.den > 0)
        {
            const double ms = 1000.0 * av_q2d(av_inv_q(rate));
            if (ms >= 1.0 && ms <= 10000.0) m_frameMs = static_cast<ULONGLONG>(ms + 0.5);
        }
        return true;
    }

    void Close()
    {
        sws_freeContext(m_sws);
        m_sws = nullptr;
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_ctx);
        avformat_close_input(&m_fmt);
        m_stream = -1;
        m_draining = false;
        m_haveFirst = false;
        m_lastMs = 0;
    }

    // Back to the first frame.
    bool Rewind()
    {
        if (!m_fmt || !m_ctx) return false;
        const AVStream* st = m_fmt->streams[m_stream];
        const int64_t start = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
        if (av_seek_frame(m_fmt, m_stream, start, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(m_fmt, -1, INT64_MIN, 0, 0, 0) < 0)
            return false;
        avcodec_flush_buffers(m_ctx);
        m_draining = false;
        m_haveFirst = false;
        m_lastMs = 0;
        return true;
    }

    // The next frame in display order as BGRA rows of Width() x Height() (the first frame's
    // size), with its time in ms after the first frame; false at the end or on an error.
    bool Next(std::vector<uint8_t>& out, ULONGLONG& ms)
    {
        if (!m_ctx) return false;
        for (;;)
        {
            const int got = avcodec_receive_frame(m_ctx, m_frame);
            if (got == 0)
            {
                const bool ok = Convert(out, ms);
                av_frame_unref(m_frame);
                if (ok) return true;
                continue;  // a frame that cannot be converted is skipped
            }
            if (got != AVERROR(EAGAIN) || m_draining) return false;
            if (av_read_frame(m_fmt, m_packet) < 0)
            {
                m_draining = true;
                avcodec_send_packet(m_ctx, nullptr);
                continue;
            }
            // A packet the decoder refuses is dropped; the next one may decode.
            if (m_packet->stream_index == m_stream) avcodec_send_packet(m_ctx, m_packet);
            av_packet_unref(m_packet);
        }
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    ULONGLONG FrameMs() const { return m_frameMs; }

private:
    bool Convert(std::vector<uint8_t>& out, ULONGLONG& ms)
    {
        const int w = m_frame->width, h = m_frame->height;
        if (w <= 0 || h <= 0 || w > kDtMaxSide || h > kDtMaxSide) return false;
        if (m_width == 0)
        {
            m_width = w;
            m_height = h;
        }
        m_sws = sws_getCachedContext(m_sws, w, h, static_cast<AVPixelFormat>(m_frame->format), m_width, m_height,
                                     AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_sws) return false;
        out.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
        uint8_t* dst[4] = {out.data(), nullptr, nullptr, nullptr};
        const int dstStride[4] = {m_width * 4, 0, 0, 0};
        if (sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, h, dst, dstStride) != m_height) return false;
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 0xFF;

        const int64_t ts = m_frame->best_effort_timestamp;
        if (!m_haveFirst)
        {
            m_firstTs = ts;
            m_haveFirst = true;
            m_lastMs = 0;
        }
        else if (ts != AV_NOPTS_VALUE && m_firstTs != AV_NOPTS_VALUE && ts > m_firstTs)
        {
            const double at = static_cast<double>(ts - m_firstTs) * m_timeBaseMs;
            m_lastMs = at > static_cast<double>(m_lastMs) ? static_cast<ULONGLONG>(at + 0.5) : m_lastMs + m_frameMs;
        }
        else
        {
            m_lastMs += m_frameMs;
        }
        ms = m_lastMs;
        return true;
    }

    AVFormatContext* m_fmt = nullptr;
    AVCodecContext* m_ctx = nullptr;
    SwsContext* m_sws = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_stream = -1;
    bool m_draining = false;
    bool m_haveFirst = false;
    int64_t m_firstTs = 0;
    ULONGLONG m_lastMs = 0;
    double m_timeBaseMs = 1.0;
    ULONGLONG m_frameMs = kDtDefaultFrameMs;
    int m_width = 0, m_height = 0;
};

// The open video and what draws it.
struct DtVideo
{
    std::mutex lock;
    std::unique_ptr<DtDecoder> decoder;
    bool loop = false;
    int outWidth = 0, outHeight = 0;
    ULONGLONG startTick = 0;
    bool paused = false;
    ULONGLONG pausedTick = 0;      // when the pause began
    std::vector<uint8_t> current;  // the frame on screen
    ULONGLONG currentMs = 0;
    std::vector<uint8_t> next;  // the frame after it, decoded ahead
    ULONGLONG nextMs = 0;
    bool haveNext = false;
    bool upload = false;  // `current` is not in the texture yet

    IDirect3DDevice8* device = nullptr;
    bool invalidated = false;
    IDirect3DTexture8* texture = nullptr;
};

// Never destroyed: a texture still held at exit must not be released after its device.
DtVideo& Dt()
{
    static DtVideo* video = new DtVideo();
    return *video;
}

void DtQuietLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

void DtReleaseTexture(DtVideo& v)
{
    if (v.texture) v.texture->Release();
    v.texture = nullptr;
}

// Closes the video; call with the lock held.
bool DtClose(DtVideo& v)
{
    const bool was = v.decoder != nullptr;
    v.decoder.reset();
    DtReleaseTexture(v);
    v.current.clear();
    v.next.clear();
    v.haveNext = false;
    v.upload = false;
    v.paused = false;
    return was;
}

// Decodes the first frame and the one after it.
bool DtStart(DtVideo& v)
{
    if (!v.decoder->Next(v.current, v.currentMs)) return false;
    v.haveNext = v.decoder->Next(v.next, v.nextMs);
    v.upload = true;
    v.startTick = v.paused ? v.pausedTick : GetTickCount64();
    return true;
}

// Moves to the frame due at the tick clock's time (at the pause's while paused); false when
// the video cannot go on.
bool DtAdvance(DtVideo& v)
{
    const ULONGLONG elapsed = (v.paused ? v.pausedTick : GetTickCount64()) - v.startTick;
    while (v.haveNext && v.nextMs <= elapsed)
    {
        std::swap(v.current, v.next);
        v.currentMs = v.nextMs;
        v.upload = true;
        v.haveNext = v.decoder->Next(v.next, v.nextMs);
    }
    if (v.haveNext || !v.loop || elapsed < v.currentMs + v.decoder->FrameMs()) return true;
    return v.decoder->Rewind() && DtStart(v);
}

IDirect3DDevice8* DtDevice(DtVideo& v)
{
    if (v.invalidated) return nullptr;
    if (v.device) return v.device;
    const __SORREL_CONFIG* cfg = Sorrel_GetCfg();
    return cfg ? cfg->pDevice : nullptr;
}

bool DtUpload(DtVideo& v, IDirect3DDevice8* device)
{
    const UINT w = static_cast<UINT>(v.decoder->Width()), h = static_cast<UINT>(v.decoder->Height());
    if (!v.texture)
    {
        if (FAILED(device->CreateTexture(w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &v.texture)))
        {
            v.texture = nullptr;
            return false;
        }
        v.upload = true;
    }
    if (!v.upload) return true;
    D3DLOCKED_RECT locked{};
    if (FAILED(v.texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) return false;
    for (UINT y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch),
                    v.current.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    v.texture->UnlockRect(0);
    v.upload = false;
    return true;
}

struct DtScreenVertex
{
    float x, y, z, rhw;
    float u, v;
};
constexpr DWORD kDtScreenFvf = D3DFVF_XYZRHW | D3DFVF_TEX1;

// Draws the texture over the output rectangle and puts the states it changed back.
void DtDraw(DtVideo& v, IDirect3DDevice8* device)
{
    static constexpr D3DRENDERSTATETYPE kStates[] = {D3DRS_ZENABLE,         D3DRS_ZWRITEENABLE, D3DRS_ALPHABLENDENABLE,
                                                     D3DRS_ALPHATESTENABLE, D3DRS_FOGENABLE,    D3DRS_CULLMODE,
                                                     D3DRS_LIGHTING,        D3DRS_STENCILENABLE};
    static constexpr DWORD kStateValues[] = {FALSE, FALSE, FALSE, FALSE, FALSE, D3DCULL_NONE, FALSE, FALSE};
    static constexpr D3DTEXTURESTAGESTATETYPE kStage0[] = {D3DTSS_COLOROP,
                                                           D3DTSS_COLORARG1,
                                                           D3DTSS_ALPHAOP,
                                                           D3DTSS_ALPHAARG1,
                                                           D3DTSS_ADDRESSU,
                                                           D3DTSS_ADDRESSV,
                                                           D3DTSS_MAGFILTER,
                                                           D3DTSS_MINFILTER,
                                                           D3DTSS_MIPFILTER,
                                                           D3DTSS_TEXCOORDINDEX,
                                                           D3DTSS_TEXTURETRANSFORMFLAGS};
    static constexpr DWORD kStage0Values[] = {D3DTOP_SELECTARG1,
                                              D3DTA_TEXTURE,
                                              D3DTOP_SELECTARG1,
                                              D3DTA_TEXTURE,
                                              D3DTADDRESS_CLAMP,
                                              D3DTADDRESS_CLAMP,
                                              D3DTEXF_LINEAR,
                                              D3DTEXF_LINEAR,
                                              D3DTEXF_NONE,
                                              0,
                                              0};
    DWORD savedStates[std::size(kStates)] = {};
    DWORD savedStage0[std::size(kStage0)] = {};
    DWORD savedStage1 = 0, savedShader = 0, savedPixelShader = 0;
    IDirect3DBaseTexture8* savedTexture = nullptr;
    for (size_t i = 0; i < std::size(kStates); ++i)
    {
        device->GetRenderState(kStates[i], &savedStates[i]);
        device->SetRenderState(kStates[i], kStateValues[i]);
    }
    for (size_t i = 0; i < std::size(kStage0); ++i)
    {
        device->GetTextureStageState(0, kStage0[i], &savedStage0[i]);
        device->SetTextureStageState(0, kStage0[i], kStage0Values[i]);
    }
    device->GetTextureStageState(1, D3DTSS_COLOROP, &savedStage1);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->GetVertexShader(&savedShader);
    device->GetPixelShader(&savedPixelShader);
    device->GetTexture(0, &savedTexture);
    device->SetPixelShader(0);
    device->SetTexture(0, v.texture);
    device->SetVertexShader(kDtScreenFvf);

    const float w = static_cast<float>(v.outWidth), h = static_cast<float>(v.outHeight);
    const DtScreenVertex quad[4] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {w, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
        {w, h, 0.0f, 1.0f, 1.0f, 1.0f},
        {0.0f, h, 0.0f, 1.0f, 0.0f, 1.0f},
    };
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(DtScreenVertex));

    device->SetTexture(0, savedTexture);
    if (savedTexture) savedTexture->Release();
    device->SetVertexShader(savedShader);
    device->SetPixelShader(savedPixelShader);
    device->SetTextureStageState(1, D3DTSS_COLOROP, savedStage1);
    for (size_t i = 0; i < std::size(kStage0); ++i) device->SetTextureStageState(0, kStage0[i], savedStage0[i]);
    for (size_t i = 0; i < std::size(kStates); ++i) device->SetRenderState(kStates[i], savedStates[i]);
}
}  // namespace

namespace sorrel
{
int CanDecodeVideo()
{
    return avcodec_find_decoder(AV_CODEC_ID_MPEG4) != nullptr ? 1 : 0;
}

void PublishVideoCodec()
{
    if (!CanDecodeVideo())
    {
        RegDeleteKeyA(HKEY_CURRENT_USER, kDtCodecKey);
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDtCodecKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) == static_cast<LONG>(ERROR_SUCCESS))
        RegCloseKey(key);
}
}  // namespace sorrel

HRESULT Sorrel_DT_Play(const char* path, int loop, int, int, int width, int height, const GUID*)
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    DtClose(v);
    if (!path || !path[0] || width <= 0 || height <= 0 || !sorrel::CanDecodeVideo()) return E_FAIL;
    DtQuietLibraries();
    auto decoder = std::make_unique<DtDecoder>();
    if (!decoder->Open(plat::HostPath(path))) return E_FAIL;
    v.decoder = std::move(decoder);
    v.loop = loop != 0;
    v.outWidth = width;
    v.outHeight = height;
    if (!DtStart(v))
    {
        DtClose(v);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT Sorrel_DT_Render(int)
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    if (!v.decoder) return E_FAIL;
    if (!DtAdvance(v))
    {
        DtClose(v);
        return E_FAIL;
    }
    IDirect3DDevice8* device = DtDevice(v);
    if (!device || !DtUpload(v, device)) return S_FALSE;
    DtDraw(v, device);
    return S_OK;
}

HRESULT Sorrel_DT_Close()
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    return DtClose(v) ? S_OK : S_FALSE;
}

HRESULT Sorrel_DT_Pause()
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    if (!v.decoder || v.paused) return S_FALSE;
    v.paused = true;
    v.pausedTick = GetTickCount64();
    return S_OK;
}

HRESULT Sorrel_DT_Resume()
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    if (!v.decoder || !v.paused) return S_FALSE;
    v.paused = false;
    v.startTick += GetTickCount64() - v.pausedTick;
    return S_OK;
}

HRESULT Sorrel_DT_RestoreDeviceObjects(IDirect3DDevice8* device)
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    DtReleaseTexture(v);
    v.device = device;
    v.invalidated = false;
    v.upload = true;
    return S_OK;
}

HRESULT Sorrel_DT_InvalidateDeviceObjects()
{
    DtVideo& v = Dt();
    std::lock_guard<std::mutex> hold(v.lock);
    DtReleaseTexture(v);
    v.invalidated = true;
    return S_OK;
}
