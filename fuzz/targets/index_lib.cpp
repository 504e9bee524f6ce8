// Fuzz target: index files of CIndexLib. The first byte holds the Load switches (bit 0 load
// all items, bit 1 refuse duplicate IDs, bit 2 use stored data, bit 3 cache data), the rest is
// the index file.
//
// A library that loads must keep its items' files inside the index file's folder (no sub-folder
// climbs out of it); every item is looked up by index, ID and name and its data read; it is
// then saved, and the saved file must load back to the same items and bytes.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "brelix/IndexLib.h"
#include "win32/host_path.h"

namespace
{
// Whether a system path stays inside the fuzz folder once "." and ".." are resolved.
bool InsideTempDir(const char* path)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(kvfuzz::TempDir()).lexically_normal();
    const fs::path target = fs::path(plat::HostPath(path)).lexically_normal();
    auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return r == root.end();
}

std::string ItemBytes(const CIndexLib& lib, DWORD id)
{
    DWORD size = 0;
    void* buffer = lib.GetItemDataBuffer(id, &size);
    std::string bytes = buffer ? std::string(static_cast<const char*>(buffer), size) : std::string("<none>");
    lib.ReturnItemDataBuffer(buffer);
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kvfuzz::ClearTempDir();
    const uint8_t sw = data[0];
    const int loadAll = sw & 1, refuseDup = (sw >> 1) & 1, useStored = (sw >> 2) & 1, cache = (sw >> 3) & 1;
    const std::string path = kvfuzz::WriteTempFile("lib.idx", data + 1, size - 1);
    CIndexLib lib;
    const HRESULT hr = lib.Load(path.c_str(), loadAll, refuseDup, useStored, cache);
    if (FAILED(hr))
    {
        KV_FUZZ_CHECK(!lib.IsLoaded() && lib.GetNumItems() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(lib.PrepareReadDataFromFile() == S_OK);
    KV_FUZZ_CHECK(InsideTempDir(lib.GetItemPath()));
    const DWORD count = lib.GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const SIdxLibItem* item = lib.GetItemByIndex(i);
        KV_FUZZ_CHECK(item != nullptr && lib.GetItemTable()[i] == item);
        KV_FUZZ_CHECK(std::strlen(item->GetFileName()) < sizeof(item->m_szFileName));
        KV_FUZZ_CHECK(lib.GetIndexFormID(item->GetID()) == i);
        KV_FUZZ_CHECK(lib.GetItem(item->GetID()) == item);
        const DWORD byName = lib.FindIndexByItemName(item->GetFileName());
        KV_FUZZ_CHECK(byName != CIndexLib::NONE && byName <= i);
        lib.FindFistIndexByItemNameEx(item->GetFileName(), 0, i % 3);
        lib.FindNextIndexByItemNameEx();
        char small[12];
        const HRESULT got = lib.GetFilePathnameByIndex(i, small, sizeof small);
        KV_FUZZ_CHECK(SUCCEEDED(got) ? std::strlen(small) < sizeof small : small[0] == '\0');
        ItemBytes(lib, item->GetID());
        lib.LoadItemFileByIndex(i);
    }
    KV_FUZZ_CHECK(lib.GetItemByIndex(count) == nullptr);

    const std::string copy = kvfuzz::TempDir() + "/copy.idx";
    KV_FUZZ_CHECK(lib.Save(copy.c_str()) == S_OK);
    CIndexLib back;
    KV_FUZZ_CHECK(back.Load(copy.c_str(), loadAll, 1, useStored, cache) == S_OK);
    KV_FUZZ_CHECK(back.GetNumItems() == count);
    KV_FUZZ_CHECK(back.IsStreamLib() == lib.IsStreamLib());
    KV_FUZZ_CHECK(std::strcmp(back.GetSubFolder(), lib.GetSubFolder()) == 0);
    for (DWORD i = 0; i < count; ++i)
    {
        const SIdxLibItem* a = lib.GetItemByIndex(i);
        const SIdxLibItem* b = back.GetItemByIndex(i);
        KV_FUZZ_CHECK(a->GetID() == b->GetID() && std::strcmp(a->GetFileName(), b->GetFileName()) == 0);
        if (lib.IsStreamLib()) KV_FUZZ_CHECK(ItemBytes(lib, a->GetID()) == ItemBytes(back, b->GetID()));
    }
    return 0;
}
