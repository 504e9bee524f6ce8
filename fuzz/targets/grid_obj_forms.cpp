// Fuzz target: the grid-object form library file (CGridObjFormLib::Load), in its current and
// legacy formats. The whole input is the file.
//
// A file that loads finds every form whose ID the table holds at its index; it saves, and the
// saved file loads back and saves to the same bytes (when no legacy form holds more tags or
// boxes than the current format reads).

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/scene/GridObjFormLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    kvfuzz::ClearTempDir();
    const std::string path = kvfuzz::WriteTempFile("GOForm.gfl", data, size);
    CGridObjFormLib lib;
    if (FAILED(lib.Load(path.c_str())))
    {
        KV_FUZZ_CHECK(!lib.IsBuilt() && lib.GetNumForms() == 0);
        return 0;
    }
    bool readable = true;
    for (DWORD i = 0; i < lib.GetNumForms(); ++i)
    {
        const SGridObjForm* form = lib.GetFormByIndex(i);
        KV_FUZZ_CHECK(form != nullptr);
        if (form->GetNumTags() > SGridObjForm::kMaxTags || form->m_Boxes.size() > SGridObjForm::kMaxBoxes)
            readable = false;
        const SGridObjForm* byID = lib.GetForm(form->m_dwID);
        if (form->m_dwID <= lib.GetHeader().m_dwMaxID) KV_FUZZ_CHECK(byID != nullptr && byID->m_dwID == form->m_dwID);
    }
    const std::string saved = kvfuzz::TempDir() + "/saved.gfl";
    KV_FUZZ_CHECK(SUCCEEDED(lib.Save(saved.c_str())));
    if (!readable) return 0;
    const std::string first = kvfuzz::ReadFileBytes(saved);
    CGridObjFormLib again;
    KV_FUZZ_CHECK(SUCCEEDED(again.Load(saved.c_str())));
    KV_FUZZ_CHECK(again.GetNumForms() == lib.GetNumForms());
    const std::string resaved = kvfuzz::TempDir() + "/resaved.gfl";
    KV_FUZZ_CHECK(SUCCEEDED(again.Save(resaved.c_str())));
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(resaved) == first);
    return 0;
}
