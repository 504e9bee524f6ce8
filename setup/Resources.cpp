#include "setup/Resources.h"

#include <mutex>

#include "win32/string_resource.h"
#include "win32dlg/DialogTemplate.h"
#include "win32dlg/Wnd.h"

namespace
{
DialogTemplateDef AboutBoxTemplate()
{
    using K = DialogControlKind;
    return DialogTemplateDef{IDD_ABOUTBOX,
                             "关于 QuvSetup",
                             235,
                             55,
                             "MS Shell Dlg",
                             8,
                             {
                                 {IDOK, K::DefPushButton, "确定", 178, 7, 50, 16, WS_GROUP | WS_TABSTOP},
                                 {-1, K::Icon, "", 11, 17, 20, 20, 0},
                                 {-1, K::Static, "QuvSetup 1.0 版", 40, 10, 119, 8, 0},
                                 {-1, K::Static, "设置游戏的音频、视距与图像选项", 40, 25, 130, 8, 0},
                             }};
}

// The settings dialog's frame; its controls come with the dialog itself.
DialogTemplateDef SetupDialogTemplate()
{
    return DialogTemplateDef{IDD_SETUP_DIALOG, "TuvikOnline 设置程序", 571, 311, "MS Shell Dlg", 8, {}};
}
}  // namespace

void RegisterSetupResources()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       plat::AddDialogTemplate(AboutBoxTemplate());
                       if (!plat::FindDialogTemplate(IDD_SETUP_DIALOG)) plat::AddDialogTemplate(SetupDialogTemplate());
                       plat::SetStringResource(IDS_ABOUTBOX, "关于 QuvSetup(&A)...");
                   });
}
