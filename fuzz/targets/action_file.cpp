// Fuzz target: action files, read as the action library reads them: the head, one skipped
// word, then the action data. Data that loads has times that never decrease, one matrix per
// bone and frame, and stores to a body that loads back to the same frames.

#include <cmath>
#include <cstring>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "vantor/ActionData.h"

namespace
{
HRESULT LoadFuzzAction(const uint8_t* data, uint32_t size, Vantor::CActionData& out, DWORD* version)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, size);
    CBXArchive ar(&file, CBXArchive::load);
    if (FAILED(Vantor::SerializeActFileHead(ar, version))) return E_FAIL;
    try
    {
        uint32_t skipped = 0;
        ar >> skipped;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return out.Serialize(ar, *version, 12, size);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu) return 0;
    Vantor::CActionData::m_bUseCondenseModeLoad = 1;
    Vantor::CActionData action;
    DWORD version = 0;
    if (FAILED(LoadFuzzAction(data, static_cast<uint32_t>(size), action, &version)))
    {
        KV_FUZZ_CHECK(action.GetNumFrame() == 0 && action.GetMatrixList() == nullptr);
        return 0;
    }
    const DWORD frames = action.GetNumFrame();
    const DWORD perFrame = action.GetNumMatrixPerFrame();
    KV_FUZZ_CHECK(perFrame > 0 && perFrame <= Vantor::CActionData::MAX_MATRICES_PER_FRAME);
    for (DWORD f = 0; f < frames; ++f)
    {
        KV_FUZZ_CHECK(std::isfinite(action.GetFrameTime()[f]) && action.GetFrameTime()[f] >= 0);
        KV_FUZZ_CHECK(f == 0 || action.GetFrameTime()[f] >= action.GetFrameTime()[f - 1]);
        KV_FUZZ_CHECK(action.GetFrameMatrices(f) == action.GetMatrixList() + static_cast<size_t>(f) * perFrame);
    }
    KV_FUZZ_CHECK(action.GetFrameMatrices(frames) == nullptr);

    CBXMemoryFile stored;
    stored.Create(4096, 4096);
    {
        CBXArchive ar(&stored, CBXArchive::store);
        DWORD head = version;
        KV_FUZZ_CHECK(Vantor::SerializeActFileHead(ar, &head) == S_OK);
        ar << static_cast<uint32_t>(0);
        KV_FUZZ_CHECK(action.Serialize(ar, version, 0, 0) == S_OK);
        ar.Close();
    }
    Vantor::CActionData back;
    KV_FUZZ_CHECK(LoadFuzzAction(stored.GetBuffer(), static_cast<uint32_t>(stored.GetLength()), back, &version) ==
                  S_OK);
    KV_FUZZ_CHECK(back.GetNumFrame() == frames && back.GetNumMatrixPerFrame() == perFrame);
    if (frames)
    {
        KV_FUZZ_CHECK(std::memcmp(back.GetFrameTime(), action.GetFrameTime(), frames * sizeof(float)) == 0);
        KV_FUZZ_CHECK(std::memcmp(back.GetMatrixList(), action.GetMatrixList(),
                                  static_cast<size_t>(frames) * perFrame * sizeof(D3DXMATRIX)) == 0);
    }
    return 0;
}
