#include "testing/video/mpeg4_avi.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace kvtest
{
namespace
{
uint8_t Clamp(double v)
{
    return static_cast<uint8_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v + 0.5));
}

// Studio-range BT.601, as decoders read MPEG-4 part 2 by default.
void Fill(AVFrame* frame, uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const uint8_t y = Clamp(16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0);
    const uint8_t u = Clamp(128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0);
    const uint8_t v = Clamp(128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0);
    for (int row = 0; row < frame->height; ++row)
        for (int x = 0; x < frame->width; ++x) frame->data[0][row * frame->linesize[0] + x] = y;
    for (int row = 0; row < frame->height / 2; ++row)
        for (int x = 0; x < frame->width / 2; ++x)
        {
            frame->data[1][row * frame->linesize[1] + x] = u;
            frame->data[2][row * frame->linesize[2] + x] = v;
        }
}

struct Writer
{
    AVFormatContext* out = nullptr;
    AVCodecContext* enc = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;

    ~Writer()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&enc);
        if (out)
        {
            if (out->pb) avio_closep(&out->pb);
            avformat_free_context(out);
        }
    }

    bool Drain()
    {
        for (;;)
        {
            const int got = avcodec_receive_packet(enc, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(out, packet) < 0) return false;
        }
    }
};
}  // namespace

bool WriteMpeg4Avi(const std::string& path, int width, int height, int fps, const std::vector<uint32_t>& colours)
{
    av_log_set_level(AV_LOG_QUIET);
    Writer w;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec || avformat_alloc_output_context2(&w.out, nullptr, "avi", path.c_str()) < 0) return false;
    w.stream = avformat_new_stream(w.out, nullptr);
    w.enc = avcodec_alloc_context3(codec);
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    if (!w.stream || !w.enc || !w.frame || !w.packet) return false;
    w.enc->width = width;
    w.enc->height = height;
    w.enc->pix_fmt = AV_PIX_FMT_YUV420P;
    w.enc->time_base = AVRational{1, fps};
    w.enc->framerate = AVRational{fps, 1};
    w.enc->gop_size = 4;
    w.enc->max_b_frames = 0;
    w.enc->flags |= AV_CODEC_FLAG_QSCALE;
    w.enc->global_quality = FF_QP2LAMBDA * 2;
    if (w.out->oformat->flags & AVFMT_GLOBALHEADER) w.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.enc, codec, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(w.stream->codecpar, w.enc) < 0) return false;
    w.stream->codecpar->codec_tag = MKTAG('X', 'V', 'I', 'D');
    w.stream->time_base = w.enc->time_base;
    if (avio_open(&w.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(w.out, nullptr) < 0) return false;
    w.frame->format = AV_PIX_FMT_YUV420P;
    w.frame->width = width;
    w.frame->height = height;
    if (av_frame_get_buffer(w.frame, 0) < 0) return false;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        if (av_frame_make_writable(w.frame) < 0) return false;
        Fill(w.frame, colours[i]);
        w.frame->pts = static_cast<int64_t>(i);
        if (avcodec_send_frame(w.enc, w.frame) < 0 || !w.Drain()) return false;
    }
    if (avcodec_send_frame(w.enc, nullptr) < 0 || !w.Drain()) return false;
    return av_write_trailer(w.out) == 0;
}
}  // namespace kvtest
