// Fuzz target: the UI driver's picture-tile block of the layout file (CUIDriver::LoadFile).
// The input is a 32-bit record count followed by the block. A block is taken whole or not at
// all; the tiles it gives are then built on, copied, cut, measured and deleted without a
// device, which must stay within the table.

#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/cfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    uint32_t count = 0;
    std::memcpy(&count, data, 4);
    const std::string path = kvfuzz::WriteTempFile("tiles.bin", data + 4, size - 4);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) return 0;
    auto driver = std::make_unique<CUIDriver>();
    const int loaded = driver->LoadFile(file, count);
    const DWORD taken = count > kUIPicTileCount ? kUIPicTileCount : count;
    if (static_cast<uint64_t>(size - 4) < static_cast<uint64_t>(taken) * kPicTileRecordSize)
    {
        KV_FUZZ_CHECK(loaded == 0);
        KV_FUZZ_CHECK(driver->GetCurPos() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(loaded == 1);
    KV_FUZZ_CHECK(driver->GetCurPos() == taken);
    driver->SetProtectedRange();
    const DWORD shown = taken < 64 ? taken : 64;
    for (DWORD h = 1; h <= shown; ++h)
    {
        const __PICTILE_INFO* tile = driver->FastGetPicInfo(h);
        KV_FUZZ_CHECK(tile && !tile->pTexture && tile->nQueryCount == 0);
        driver->BuildPic(h, 1, 1, 2, 2);
        const DWORD copy = driver->CopyPic(h);
        KV_FUZZ_CHECK(copy == 0 || (copy > taken && copy <= kUIPicTileCount));
        driver->MirrorPic(h, static_cast<int>(h & 1));
        driver->m_rcClip = RECT{-5, -5, 40, 40};
        driver->DrawPicClip(h, 3, 3);
        driver->ExtendPicClip(h, -10, -10, 64, 64);
        driver->DrawPic(h, 0, 0, 100, 40);
        DWORD doomed = copy;
        driver->DelPic(doomed);
        KV_FUZZ_CHECK(doomed == 0);
        DWORD kept = h;
        driver->DelPic(kept);
        KV_FUZZ_CHECK(kept == h);  // protected
    }
    return 0;
}
