// Fuzz target: the texture manager's index file and the PNG pictures it holds. The bytes are
// the index file; a library that loads has every texture queried (no device: pictures are
// read and scaled, then refused) and released.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "vantor/TextureMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::ClearTempDir();
    const std::string path = kvfuzz::WriteTempFile("Texture.idx", data, size);
    CTextureMng mng;
    if (FAILED(mng.Load(path.c_str(), 0, 1, 1, 1)))
    {
        KV_FUZZ_CHECK(mng.GetNumItems() == 0);
        return 0;
    }
    TEXTURE_CONFIG reduced;
    reduced.dwReduce = 1;
    reduced.dwFormat = 23;  // R5G6B5
    for (DWORD i = 0; i < mng.GetNumItems(); ++i)
    {
        const SIdxLibItem* item = mng.GetItemByIndex(i);
        if (!item) continue;
        const DWORD id = item->GetID();
        KV_FUZZ_CHECK(mng.TryQueryTexture(id) == nullptr);
        KV_FUZZ_CHECK(mng.QueryTexture(id, 0, (i & 1) ? &reduced : nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0) ==
                      nullptr);
        mng.ReleaseTexture(id, 0);
        KV_FUZZ_CHECK(mng.GetD3DTexture(id) == nullptr);
    }
    return 0;
}
