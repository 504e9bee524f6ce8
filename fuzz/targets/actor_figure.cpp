// Fuzz target: an actor figure file, read from its image in memory as the figure library
// reads it. The whole input is the file, of any version.
//
// What was read (all of it, or as far as it went) is written again (version 2); a written
// figure that reads back must write to the same bytes.

#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/ActorFigure.h"
#include "system/core/SysGlobals.h"

namespace
{
std::vector<uint8_t> StoreFigureForFuzz(CActorFigure& figure)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        KV_FUZZ_CHECK(figure.Serialize(ar, 1) == S_OK);
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CActorFigure figure;
    figure.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(size == 0 || figure.IsLoaded());
    figure.GetAttack(0);
    figure.GetAttack(10000);
    const std::vector<uint8_t> first = StoreFigureForFuzz(figure);
    CActorFigure again;
    HRESULT hr = E_FAIL;
    {
        CBXMemoryFile file;
        file.CreateOnExternBuffer(first.data(), static_cast<uint32_t>(first.size()));
        CBXArchive ar(&file, CBXArchive::load);
        try
        {
            hr = again.Serialize(ar, 0);
        }
        catch (const CBXArchiveException&)
        {
            KV_FUZZ_CHECK(false);
        }
    }
    // More than 1024 filled skill slots of an old file do not fit the listed form.
    if (SUCCEEDED(hr)) KV_FUZZ_CHECK(StoreFigureForFuzz(again) == first);
    return 0;
}
