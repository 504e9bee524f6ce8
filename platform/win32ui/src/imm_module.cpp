// Registers "imm32.dll" as a built-in module of the run-time library layer
// (win32/module.h) when this layer loads, with the input method calls of win32ui/imm.h.

#include "win32/module.h"
#include "win32ui/imm.h"

namespace
{
template <class F>
FARPROC ImmExport(F* f)
{
    return reinterpret_cast<FARPROC>(f);
}

const bool kImm32Registered = []
{
    plat::RegisterBuiltinModule("imm32.dll", {
                                                 {"ImmLockIMC", ImmExport(&ImmLockIMC)},
                                                 {"ImmUnlockIMC", ImmExport(&ImmUnlockIMC)},
                                                 {"ImmLockIMCC", ImmExport(&ImmLockIMCC)},
                                                 {"ImmUnlockIMCC", ImmExport(&ImmUnlockIMCC)},
                                                 {"ImmDisableTextFrameService", ImmExport(&ImmDisableTextFrameService)},
                                                 {"ImmGetCompositionStringA", ImmExport(&ImmGetCompositionStringA)},
                                                 {"ImmGetCompositionStringW", ImmExport(&ImmGetCompositionStringW)},
                                                 {"ImmGetCandidateListW", ImmExport(&ImmGetCandidateListW)},
                                                 {"ImmGetContext", ImmExport(&ImmGetContext)},
                                                 {"ImmReleaseContext", ImmExport(&ImmReleaseContext)},
                                                 {"ImmAssociateContext", ImmExport(&ImmAssociateContext)},
                                                 {"ImmGetOpenStatus", ImmExport(&ImmGetOpenStatus)},
                                                 {"ImmSetOpenStatus", ImmExport(&ImmSetOpenStatus)},
                                                 {"ImmGetConversionStatus", ImmExport(&ImmGetConversionStatus)},
                                                 {"ImmGetDefaultIMEWnd", ImmExport(&ImmGetDefaultIMEWnd)},
                                                 {"ImmGetIMEFileNameA", ImmExport(&ImmGetIMEFileNameA)},
                                                 {"ImmGetVirtualKey", ImmExport(&ImmGetVirtualKey)},
                                                 {"ImmNotifyIME", ImmExport(&ImmNotifyIME)},
                                                 {"ImmSetConversionStatus", ImmExport(&ImmSetConversionStatus)},
                                                 {"ImmSimulateHotKey", ImmExport(&ImmSimulateHotKey)},
                                                 {"ImmIsIME", ImmExport(&ImmIsIME)},
                                             });
    return true;
}();
}  // namespace

namespace plat
{
bool Imm32ModuleRegistered()
{
    return kImm32Registered;
}
}  // namespace plat
