// Fuzz target: the layout file "UIResource.dat" (CUIResourceFile::ParseUIResourceFile) over a
// file holding the input. A parse takes the file whole or not at all; every layout it keeps
// must be found again by its name, and dialogs built and rebuilt from the layouts must stay
// within their records.

#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/cfile.h"
#include "win32/crt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = kvfuzz::WriteTempFile("UIResource.dat", data, size);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) return 0;
    auto driver = std::make_unique<CUIDriver>();
    auto layouts = std::make_unique<CUIResourceFile>();
    const int parsed = layouts->ParseUIResourceFile(file);
    KV_FUZZ_CHECK(layouts->IsLoaded() == 1);
    if (!parsed)
    {
        KV_FUZZ_CHECK(layouts->GetDialogCount() == 0);
        return 0;
    }
    KV_FUZZ_CHECK(driver->GetCurPos() <= CUIResourceFile::kMaxTiles);
    const DWORD count = layouts->GetDialogCount();
    for (DWORD i = 0; i < count; ++i)
    {
        const SUIDialogLayout& d = layouts->GetDialog(static_cast<int>(i));
        KV_FUZZ_CHECK(d.head.dwCtrlCount <= CUIResourceFile::kMaxCtrls);
        KV_FUZZ_CHECK((d.head.dwCtrlCount == 0) == (d.pCtrls == nullptr));
        const int found = layouts->FindUILayoutByName(d.szName);
        KV_FUZZ_CHECK(found >= 0 && found <= static_cast<int>(i));
        KV_FUZZ_CHECK(_stricmp(layouts->GetDialog(found).szName, d.szName) == 0);
    }
    // Dialogs from the first layouts, each rebuilt from the next one.
    const DWORD built = count < 4 ? count : 4;
    for (DWORD i = 0; i < built; ++i)
    {
        CUIWndDialog dialog;
        const SUIDialogLayout& d = layouts->GetDialog(static_cast<int>(i));
        KV_FUZZ_CHECK(dialog.InitUIWindow(d.szName) == 1);
        KV_FUZZ_CHECK(dialog.GetChildNumb() ==
                      static_cast<int>(layouts->GetDialog(layouts->FindUILayoutByName(d.szName)).head.dwCtrlCount));
        const SUIDialogLayout& next = layouts->GetDialog(static_cast<int>((i + 1) % count));
        KV_FUZZ_CHECK(dialog.ReloadUI(next.szName) == 1);
        KV_FUZZ_CHECK(dialog.ReloadUI(d.szName) == 1);
    }
    return 0;
}
