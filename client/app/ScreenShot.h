#pragma once
// Screenshots: the file name, the 24-bit conversion of a frame and the JPEG writer. The
// application object's SaveScreenShot (GameApp.h) runs them after the present.

#include <cstddef>
#include <cstdint>

#include "d3d8/D3D8Enums.h"
#include "win32/types.h"

// UI texts of the screenshot notice.
constexpr DWORD kScreenShotDoneText = 26512;
constexpr DWORD kScreenShotFailedText = 26513;

// The size of the 24-bit rows of a picture: width x height x 3 (0 for a negative side).
uint32_t GetRgb24BufferSize(int width, int height);

// "<folder>QUVOnline_<M>M<D>D_<h>h<m>m_No.<8 digits>.<jpeg|bmp>".
void MakeScreenShotFileName(char* out, size_t size, const char* folder, const SYSTEMTIME& time, uint32_t number,
                            int jpeg);

// The next number of the process's screenshots, from 0.
uint32_t NextScreenShotNumber();

// Rows of blue, green, red bytes (width x 3 apart) from A8R8G8B8, X8R8G8B8, R5G6B5 or
// X1R5G5B5 pixels `pitch` bytes apart. 0, writing nothing, for any other format, a pitch
// shorter than a row or an output of fewer than GetRgb24BufferSize bytes.
int ConvertToRgb24(const void* bits, int width, int height, int pitch, D3DFORMAT format, BYTE* out, uint32_t outSize);

// Converts the frame into `out` (or a temporary buffer when it holds fewer than
// GetRgb24BufferSize bytes) and writes it as a JPEG file. 1 when the file was written, 0 when
// the format cannot be converted or the writer failed.
int WriteJpegScreenShot(const char* file, const void* bits, int width, int height, int pitch, D3DFORMAT format,
                        BYTE* out, uint32_t outSize);

// Makes a buffer at least `need` bytes long: a need of 0 frees it; a missing or shorter one is
// replaced. 0 when the allocation failed (the buffer is then gone).
int GrowScreenShotBuffer(BYTE*& buffer, uint32_t& size, uint32_t need);
