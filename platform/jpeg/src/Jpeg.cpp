#include "jpeg/Jpeg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "win32/host_path.h"

namespace
{
struct JpegErrorJump
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

void JpegSilentMessage(j_common_ptr, int) {}

// No objects with destructors live between setjmp and the calls that may jump.
int WriteJpegFile(const JPEG_PROPERTIES& props, std::FILE* file)
{
    jpeg_compress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilentMessage;
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&cinfo);
        return JPEG_ERR_DATA;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = props.JPGWidth;
    cinfo.image_height = props.JPGHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, props.jquality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(props.DIBWidth) * 3 + props.DIBPadBytes;
    JSAMPLE* row = static_cast<JSAMPLE*>(
        (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, props.JPGWidth * 3u));
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const uint8_t* src = props.DIBBytes + stride * cinfo.next_scanline;
        for (uint32_t x = 0; x < props.JPGWidth; ++x)
        {
            row[x * 3 + 0] = src[x * 3 + 2];
            row[x * 3 + 1] = src[x * 3 + 1];
            row[x * 3 + 2] = src[x * 3 + 0];
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return JPEG_OK;
}

int ReadJpegFile(JPEG_PROPERTIES& props, std::FILE* file)
{
    jpeg_decompress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilentMessage;
    if (setjmp(err.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return JPEG_ERR_DATA;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    props.JPGWidth = cinfo.image_width;
    props.JPGHeight = cinfo.image_height;
    if (!props.DIBBytes)
    {
        jpeg_destroy_decompress(&cinfo);
        return JPEG_OK;
    }
    const uint64_t stride = static_cast<uint64_t>(cinfo.image_width) * 3 + props.DIBPadBytes;
    if (stride * cinfo.image_height > props.DIBBytesSize)
    {
        jpeg_destroy_decompress(&cinfo);
        return JPEG_ERR_BUFFER;
    }
    jpeg_start_decompress(&cinfo);
    JSAMPLE* row = static_cast<JSAMPLE*>(
        (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3u));
    while (cinfo.output_scanline < cinfo.output_height)
    {
        uint8_t* dst = props.DIBBytes + stride * cinfo.output_scanline;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (uint32_t x = 0; x < cinfo.output_width; ++x)
        {
            dst[x * 3 + 0] = row[x * 3 + 2];
            dst[x * 3 + 1] = row[x * 3 + 1];
            dst[x * 3 + 2] = row[x * 3 + 0];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    props.DIBWidth = props.JPGWidth;
    props.DIBHeight = props.JPGHeight;
    return JPEG_OK;
}
}  // namespace

int Jpeg_Init(JPEG_PROPERTIES* props)
{
    if (!props) return JPEG_ERR_ARGS;
    *props = JPEG_PROPERTIES{};
    props->jquality = 75;
    props->bInited = 1;
    return JPEG_OK;
}

int Jpeg_Process(JPEG_PROPERTIES* props, int mode)
{
    if (!props || !props->bInited || !props->JPGFile) return JPEG_ERR_ARGS;
    if (mode == JPEG_MODE_WRITE_WHOLE_IMAGE)
    {
        if (!props->DIBBytes || props->JPGWidth == 0 || props->JPGHeight == 0 || props->JPGWidth > 65500 ||
            props->JPGHeight > 65500 || props->JPGWidth > props->DIBWidth || props->JPGHeight > props->DIBHeight)
            return JPEG_ERR_ARGS;
        std::FILE* file = std::fopen(plat::HostPath(props->JPGFile).c_str(), "wb");
        if (!file) return JPEG_ERR_FILE;
        const int rc = WriteJpegFile(*props, file);
        const int closed = std::fclose(file);
        return rc != JPEG_OK ? rc : closed == 0 ? JPEG_OK : JPEG_ERR_FILE;
    }
    if (mode == JPEG_MODE_READ_WHOLE_IMAGE)
    {
        std::FILE* file = std::fopen(plat::HostPath(props->JPGFile).c_str(), "rb");
        if (!file) return JPEG_ERR_FILE;
        const int rc = ReadJpegFile(*props, file);
        std::fclose(file);
        return rc;
    }
    return JPEG_ERR_ARGS;
}

int Jpeg_Free(JPEG_PROPERTIES* props)
{
    if (props) props->bInited = 0;
    return JPEG_OK;
}
