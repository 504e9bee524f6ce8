// Fuzz target: a picture file imported as a custom portrait into a stream portrait library.
//
// The import keeps the file's bytes exactly; the library saved by the import reads back with
// the same item and bytes; the item's path fits its buffer; removing it forgets the id.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "brelix/IndexLib.h"
#include "system/game/PortraitMng.h"

namespace
{
bool SameBytes(const CIndexLib& lib, DWORD id, const uint8_t* data, size_t size)
{
    DWORD got = 0;
    void* buffer = lib.GetItemDataBuffer(id, &got);
    const bool same = got == size && (size == 0 || (buffer && std::memcmp(buffer, data, size) == 0));
    if (buffer) lib.ReturnItemDataBuffer(buffer);
    return same;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::ClearTempDir();
    const std::string picture = kvfuzz::WriteTempFile("in/face.jpg", data, size);
    const std::string index = kvfuzz::TempDir() + "/portrait.idx";
    CIndexLib lib;
    KV_FUZZ_CHECK(lib.Create(index.c_str(), "Portrait", 1) == S_OK);
    CPortraitMng mng;
    const DWORD id = mng.Import(picture.c_str(), &lib);
    KV_FUZZ_CHECK(id != 0);
    KV_FUZZ_CHECK(mng.GetPortraitIndex(id, &lib) == 0);
    if (size > 0) KV_FUZZ_CHECK(SameBytes(lib, id, data, size));
    char path[CPortraitMng::FILE_PATH_SIZE];
    KV_FUZZ_CHECK(mng.GetPortiaitFile(path, id, &lib) == S_OK);
    KV_FUZZ_CHECK(strnlen(path, sizeof(path)) < sizeof(path));

    CIndexLib back;
    KV_FUZZ_CHECK(back.Load(index.c_str(), 1, 1, 1, 1) == S_OK);
    KV_FUZZ_CHECK(back.GetIndexFormID(id) == 0);
    if (size > 0) KV_FUZZ_CHECK(SameBytes(back, id, data, size));

    KV_FUZZ_CHECK(mng.Remove(id, &lib) == S_OK);
    KV_FUZZ_CHECK(mng.GetPortraitIndex(id, &lib) == CIndexLib::NONE);
    return 0;
}
