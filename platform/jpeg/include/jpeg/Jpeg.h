#pragma once
// JPEG files of 24-bit pictures: a properties record is initialised, a whole picture is
// written from (or read into) its DIB bytes, and the record is freed.
//
// DIB bytes are rows of blue, green, red bytes, top row first, `DIBPadBytes` after each row.

#include <cstdint>

// Whole picture to or from the file named in the record.
constexpr int JPEG_MODE_WRITE_WHOLE_IMAGE = 8;
constexpr int JPEG_MODE_READ_WHOLE_IMAGE = 2;

constexpr int JPEG_OK = 0;
constexpr int JPEG_ERR_ARGS = -1;
constexpr int JPEG_ERR_FILE = -2;
constexpr int JPEG_ERR_DATA = -3;
constexpr int JPEG_ERR_BUFFER = -4;

struct JPEG_PROPERTIES
{
    uint32_t DIBWidth = 0;
    uint32_t DIBHeight = 0;
    uint32_t DIBPadBytes = 0;
    uint8_t* DIBBytes = nullptr;
    // Read mode: how many bytes DIBBytes holds; a picture needing more is refused.
    uint32_t DIBBytesSize = 0;
    const char* JPGFile = nullptr;
    uint32_t JPGWidth = 0;
    uint32_t JPGHeight = 0;
    int32_t jquality = 0;
    int32_t bInited = 0;
};

// Sets the defaults (quality 75). JPEG_OK.
int Jpeg_Init(JPEG_PROPERTIES* props);
// Writes (mode 8) or reads (mode 2) the whole picture. Reading first fills JPGWidth and
// JPGHeight; DIBBytes may then be null to ask only the size.
int Jpeg_Process(JPEG_PROPERTIES* props, int mode);
// Forgets the record's state. JPEG_OK.
int Jpeg_Free(JPEG_PROPERTIES* props);
