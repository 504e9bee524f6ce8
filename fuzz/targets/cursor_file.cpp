// Fuzz target: the cursor file reader (LoadCursorFromFileA, .cur/.ico and .ani) over a file
// holding the input. A cursor that loads must have a consistent image: sides of 1 to 256,
// one pixel per position, the hot spot inside and at least one frame.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "win32ui/cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = kvfuzz::WriteTempFile("fuzz.cur", data, size);
    HCURSOR cursor = LoadCursorFromFileA(path.c_str());
    if (!cursor) return 0;
    plat::CursorImage image;
    KV_FUZZ_CHECK(plat::CursorImageOf(cursor, &image));
    KV_FUZZ_CHECK(image.width >= 1 && image.width <= 256 && image.height >= 1 && image.height <= 256);
    KV_FUZZ_CHECK(image.pixels.size() == size_t(image.width) * size_t(image.height));
    KV_FUZZ_CHECK(image.hotX >= 0 && image.hotX < image.width && image.hotY >= 0 && image.hotY < image.height);
    KV_FUZZ_CHECK(image.frames >= 1);
    KV_FUZZ_CHECK(DestroyCursor(cursor));
    return 0;
}
