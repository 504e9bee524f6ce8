// Fuzz target: the effect records that actions, attacks and bullets store (the editors'
// form, which begins with the plain record), over both archives. The whole input is the
// record.
//
// A record that reads is written again; the written record must read back and write to the
// same bytes.

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/GraphicEffect.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
bool LoadEffectBX(const uint8_t* data, size_t size, SGraphicEffectInEditor& e)
{
    CBXMemoryFile file;
    if (size && FAILED(file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)))) return false;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        e.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}

std::vector<uint8_t> StoreEffectBX(SGraphicEffectInEditor& e)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        e.Serialize(ar);
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}

bool LoadEffectArchive(const uint8_t* data, size_t size, SGraphicEffectInEditor& e)
{
    const std::string path = kvfuzz::TempDir() + "/effect.bin";
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CFile file;
    KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        e.Serialize(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    SGraphicEffectInEditor bx;
    if (LoadEffectBX(data, size, bx))
    {
        KV_FUZZ_CHECK(bx.m_nSingPlace >= 0 && bx.m_nSingPlace <= 19);
        KV_FUZZ_CHECK(bx.m_fDelayTime == -1.0f || bx.m_fDelayTime >= 0.001f);
        KV_FUZZ_CHECK(bx.m_strEffectFileName.size() <= size);
        const std::vector<uint8_t> first = StoreEffectBX(bx);
        SGraphicEffectInEditor again;
        KV_FUZZ_CHECK(LoadEffectBX(first.data(), first.size(), again));
        KV_FUZZ_CHECK(StoreEffectBX(again) == first);
    }
    SGraphicEffectInEditor archive;
    if (LoadEffectArchive(data, size, archive)) KV_FUZZ_CHECK(archive.m_strEffectFileName.size() <= size);
    return 0;
}
