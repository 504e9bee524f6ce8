#include "datakit/client/ClientKitSetupTexts.h"

#include <string>
#include <utility>

namespace datakit
{
namespace
{
using SetupTextKeys = std::vector<std::pair<std::string, std::string>>;

const SetupTextKeys kEnglishLabels = {
    {"High", "High"},
    {"Mid", "Mid"},
    {"Low", "Low"},
    {"Close", "Close"},
    {"Open", "Open"},
    {"UserDefined", "Custom"},
    {"Title", "QUV Online Setup"},
    {"OkBn", "Ok"},
    {"CancelBn", "Cancel"},
    {"SystemBn", "System Analysis"},
    {"AudioOptions", "Audio Options"},
    {"MusicEffectPower", "Effect Volume"},
    {"MusicPower", "Music Volume"},
    {"VisibleRange", "Visible Range"},
    {"ImageOptionsGeneral", "General Image Options"},
    {"WindowMode", "Window mode"},
    {"WindowModeValue1", "Full screen"},
    {"WindowModeValue2", "Window"},
    {"Resolution", "Resolution"},
    {"ImageEffect", "Image Effect"},
    {"ImageOptionsAdvance", "Advance Image Options"},
    {"ParticleEffect", "Particle Effect"},
    {"CharacterTextureQuality", "Character texture quality"},
    {"SceneTextureQuality", "Scene texture quality"},
    {"Shadow", "Shadow"},
    {"FootprintEffect", "Footprint Effect"},
    {"Glow", "Glow Effect"},
    {"violence", "Violence Effect"},
    {"PlayVideo", "Skip the intro video (check this when videos do not play)"},
    {"OtherPlayerViewRange", "Other players' view range"},
    {"Message1", "Please setup the Option:"},
};

const SetupTextKeys kChineseLabels = {
    {"High", "高"},
    {"Mid", "中"},
    {"Low", "低"},
    {"Close", "关闭"},
    {"Open", "开启"},
    {"UserDefined", "自定义"},
    {"Title", "TuvikOnline 设置程序"},
    {"OkBn", "确定"},
    {"CancelBn", "取消"},
    {"SystemBn", "系统分析与推荐配置"},
    {"AudioOptions", "音频设置"},
    {"MusicEffectPower", "音效声量"},
    {"MusicPower", "音乐声量"},
    {"VisibleRange", "视距设置"},
    {"ImageOptionsGeneral", "图像设置（普通）"},
    {"WindowMode", "窗口模式"},
    {"WindowModeValue1", "全屏"},
    {"WindowModeValue2", "窗口"},
    {"Resolution", "分辨率"},
    {"ImageEffect", "图象效果"},
    {"ImageOptionsAdvance", "图像设置（高级）"},
    {"ParticleEffect", "粒子效果"},
    {"CharacterTextureQuality", "角色纹理品质"},
    {"SceneTextureQuality", "场景纹理品质"},
    {"Shadow", "阴影"},
    {"FootprintEffect", "脚印效果"},
    {"Glow", "全屏泛光"},
    {"violence", "血腥开关"},
    {"PlayVideo", "禁播主界面视频(如果您的视频播放有问题请勾上此项)"},
    {"OtherPlayerViewRange", "其他玩家视距"},
    {"Message1", "请设置选项："},
};

struct SDetectorTexts
{
    SetupTextKeys label, node0, node1;
};

const SDetectorTexts kEnglishDetector = {
    {{"Title", "QUV Online System Detector"}, {"QuitBn", "Quit"}, {"RecommendBn", "Recommend"}},
    {{"GameConfig", "Item"},
     {"GameProperty", "This machine"},
     {"GameVerify", "Verdict"},
     {"GameVerifyValid", "Valid"},
     {"GameVerifyInValid", "Invalid"}},
    {{"OSTYPE", "Operating system"},
     {"SupportCPU", "Processor"},
     {"CPUFrequency", "Processor clock (MHz)"},
     {"MainMemory", "Main memory (MB)"},
     {"GraphicCard", "Graphics card"},
     {"VideoMemory", "Video memory (MB)"},
     {"DirectX", "DirectX"},
     {"SoundCard", "Sound card"},
     {"ValidSoundCard", "Found"},
     {"InValidSoundCard", "Not found"}},
};

const SDetectorTexts kChineseDetector = {
    {{"Title", "系统分析"}, {"QuitBn", "退出"}, {"RecommendBn", "推荐配置"}},
    {{"GameConfig", "项目"},
     {"GameProperty", "本机配置"},
     {"GameVerify", "结果"},
     {"GameVerifyValid", "通过"},
     {"GameVerifyInValid", "不通过"}},
    {{"OSTYPE", "操作系统"},
     {"SupportCPU", "处理器"},
     {"CPUFrequency", "处理器主频(MHz)"},
     {"MainMemory", "内存(MB)"},
     {"GraphicCard", "显卡"},
     {"VideoMemory", "显存(MB)"},
     {"DirectX", "DirectX"},
     {"SoundCard", "声卡"},
     {"ValidSoundCard", "已找到"},
     {"InValidSoundCard", "未找到"}},
};

const SetupTextKeys kSetupRequirements = {
    {"OSTYPE_Major", "3"}, {"OSTYPE_Minor", "0"}, {"CPUFre", "1000"},
    {"Memory", "512"},     {"VideoMemory", "64"}, {"DirectX", "8.1"},
};

std::string SetupIniSection(const char* name, const SetupTextKeys& keys)
{
    std::string text = std::string("[") + name + "]\r\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
    return text;
}

// The resolution items keep the program's own texts: no "ResolutionValue" keys.
std::string SetupLabelFile(const SetupTextKeys& labels)
{
    return SetupIniSection("Label", labels);
}

std::string SetupDetectorFile(const SDetectorTexts& texts)
{
    return SetupIniSection("Label", texts.label) + SetupIniSection("GameNode0", texts.node0) +
           SetupIniSection("GameNode1", texts.node1) + SetupIniSection("GameRequest", kSetupRequirements);
}
}  // namespace

const std::vector<SClientKitTextFile>& ClientSetupTextFiles()
{
    static const std::vector<SClientKitTextFile> files = {
        {"Region/CHINESEPRC/QuvSetupText.ini", SetupLabelFile(kChineseLabels)},
        {"Region/CHINESEPRC/SystemDetector.ini", SetupDetectorFile(kChineseDetector)},
        {"Region/ENGLISH/QuvSetupText.ini", SetupLabelFile(kEnglishLabels)},
        {"Region/ENGLISH/SystemDetector.ini", SetupDetectorFile(kEnglishDetector)},
    };
    return files;
}
}  // namespace datakit
