#include "setup/Resources.h"

#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

#include "mfc/Wnd.h"
#include "win32/string_resource.h"
#include "win32dlg/DialogTemplate.h"
#include "win32ui/cursor.h"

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

// One row of radio buttons beside its label: the first opens a group.
void AddRadioRow(std::vector<DialogControlDef>& controls, int labelId, const char* label, int firstId,
                 std::initializer_list<const char*> captions, int y)
{
    using K = DialogControlKind;
    controls.push_back({labelId, K::Static, label, 279, y, 90, 10, 0});
    int x = 375;
    int id = firstId;
    for (const char* caption : captions)
    {
        controls.push_back({id, K::AutoRadioButton, caption, x, y, 55, 10, id == firstId ? WS_GROUP | WS_TABSTOP : 0u});
        x += 60;
        ++id;
    }
}

// Tick labels under a 0..100 volume slider.
void AddVolumeTicks(std::vector<DialogControlDef>& controls, int y)
{
    const char* ticks[] = {"0", "25", "50", "75", "100"};
    for (int i = 0; i < 5; ++i)
        controls.push_back({-1, DialogControlKind::Static, ticks[i], 72 + i * 44, y, 16, 10, 0});
}

// The settings dialog: the left-hand column (x below 271) holds audio, view range, the general
// options and the buttons; the advanced options lie to the right.
DialogTemplateDef SetupDialogTemplate()
{
    using K = DialogControlKind;
    std::vector<DialogControlDef> c{
        {1024, K::GroupBox, "音频设置", 7, 4, 257, 74, 0},
        {1022, K::Static, "音乐声量", 14, 18, 54, 10, 0},
        {1000, K::Slider, "", 70, 15, 188, 14, WS_TABSTOP},
    };
    AddVolumeTicks(c, 30);
    c.push_back({1023, K::Static, "音效声量", 14, 48, 54, 10, 0});
    c.push_back({1001, K::Slider, "", 70, 45, 188, 14, WS_TABSTOP});
    AddVolumeTicks(c, 60);
    const std::vector<DialogControlDef> middle{
        {1040, K::GroupBox, "视距设置", 7, 80, 257, 40, 0},
        {1041, K::Slider, "", 14, 91, 244, 14, WS_TABSTOP},
        {1042, K::Static, "", 14, 107, 30, 10, 0},
        {1043, K::Static, "", 228, 107, 30, 10, 0},
        {1059, K::GroupBox, "其他玩家视距", 7, 122, 257, 40, 0},
        {1053, K::Slider, "", 14, 133, 244, 14, WS_TABSTOP},
        {1054, K::Static, "", 14, 149, 40, 10, 0},
        {1057, K::Static, "", 120, 149, 40, 10, 0},
        {1056, K::Static, "", 228, 149, 40, 10, 0},
        {1025, K::GroupBox, "图像设置（普通）", 7, 164, 257, 116, 0},
        {1058, K::AutoCheckBox, "禁播主界面视频(如果您的视频播放有问题请勾上此项)", 14, 176, 244, 10, WS_TABSTOP},
        {1027, K::Static, "窗口模式", 14, 196, 60, 10, 0},
        {1002, K::DropDownList, "", 80, 194, 120, 60, WS_TABSTOP},
        {1028, K::Static, "分辨率", 14, 216, 60, 10, 0},
        {1003, K::DropDownList, "", 80, 214, 120, 200, WS_TABSTOP},
        {1038, K::Static, "图象效果", 14, 238, 60, 10, 0},
        {1018, K::AutoRadioButton, "低", 14, 252, 55, 10, WS_GROUP | WS_TABSTOP},
        {1035, K::AutoRadioButton, "中", 74, 252, 55, 10, 0},
        {1036, K::AutoRadioButton, "高", 134, 252, 55, 10, 0},
        {1037, K::AutoRadioButton, "自定义", 194, 252, 60, 10, 0},
        {IDOK, K::DefPushButton, "确定", 7, 288, 60, 16, WS_GROUP | WS_TABSTOP},
        {1045, K::PushButton, "系统分析与推荐配置", 74, 288, 122, 16, WS_TABSTOP},
        {IDCANCEL, K::PushButton, "取消", 204, 288, 60, 16, WS_TABSTOP},
        {1026, K::GroupBox, "图像设置（高级）", 271, 4, 293, 180, 0},
    };
    c.insert(c.end(), middle.begin(), middle.end());
    AddRadioRow(c, 1029, "粒子效果", 1004, {"关闭", "低", "高"}, 20);
    AddRadioRow(c, 1030, "角色纹理品质", 1007, {"低", "中", "高"}, 42);
    AddRadioRow(c, 1031, "场景纹理品质", 1010, {"低", "中", "高"}, 64);
    AddRadioRow(c, 1032, "阴影", 1013, {"关闭", "低", "高"}, 86);
    AddRadioRow(c, 1033, "脚印效果", 1016, {"关闭", "开启"}, 108);
    AddRadioRow(c, 1050, "血腥开关", 1051, {"关闭", "开启"}, 130);
    AddRadioRow(c, 1047, "全屏泛光", 1048, {"关闭", "开启"}, 152);
    return DialogTemplateDef{IDD_SETUP_DIALOG, "TuvikOnline 设置程序", 571, 311, "MS Shell Dlg", 8, std::move(c)};
}
// The system analysis: its list, the lines below it that show in full each value the list cuts
// (up to three), and two buttons.
DialogTemplateDef SystemDetectorTemplate()
{
    using K = DialogControlKind;
    return DialogTemplateDef{IDD_SYSTEM_DETECTOR,
                             "系统分析",
                             278,
                             164,
                             "MS Shell Dlg",
                             8,
                             {
                                 {1046, K::ListView, "", 7, 7, 264, 104, WS_TABSTOP},
                                 {IDC_DETECTOR_DETAIL, K::Static, "", 7, 113, 264, 26, 0},
                                 {IDOK, K::DefPushButton, "推荐配置", 7, 142, 70, 16, WS_GROUP | WS_TABSTOP},
                                 {IDCANCEL, K::PushButton, "退出", 201, 142, 70, 16, WS_TABSTOP},
                             }};
}
}  // namespace

HICON LoadSetupIcon()
{
    static const HICON icon = []
    {
        // A blue disc with a white "Q".
        constexpr int kSide = 32;
        HBITMAP color = plat::BitmapCreate(kSide, kSide);
        HBITMAP mask = plat::BitmapCreate(kSide, kSide);
        plat::BitmapData* pixels = plat::BitmapFind(color);
        plat::BitmapData* maskPixels = plat::BitmapFind(mask);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                const int dx = x * 2 - (kSide - 1), dy = y * 2 - (kSide - 1);
                const int d2 = dx * dx + dy * dy;
                const bool inside = d2 <= 31 * 31;
                const bool ring = d2 >= 13 * 13 && d2 <= 19 * 19;
                const bool tail = x >= 18 && x <= 24 && y >= 18 && y <= 24 && x - y >= -1 && x - y <= 1;
                const size_t i = static_cast<size_t>(y * kSide + x);
                pixels->pixels[i] = !inside ? 0u : (ring || tail) ? 0xFFFFFFFFu : 0xFF1F5FAFu;
                maskPixels->pixels[i] = inside ? 0u : 0x00FFFFFFu;
            }
        ICONINFO info{TRUE, 0, 0, mask, color};
        HICON made = CreateIconIndirect(&info);
        plat::BitmapDelete(color);
        plat::BitmapDelete(mask);
        return made;
    }();
    return icon;
}

void RegisterSetupResources()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       plat::AddDialogTemplate(AboutBoxTemplate());
                       if (!plat::FindDialogTemplate(IDD_SETUP_DIALOG)) plat::AddDialogTemplate(SetupDialogTemplate());
                       if (!plat::FindDialogTemplate(IDD_SYSTEM_DETECTOR))
                           plat::AddDialogTemplate(SystemDetectorTemplate());
                       plat::SetStringResource(IDS_ABOUTBOX, "关于 QuvSetup(&A)...");
                   });
}
