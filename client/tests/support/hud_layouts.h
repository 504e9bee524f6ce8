#pragma once
// Layout files for the HUD dialogs' tests: each named dialog gets `count` label children
// (kind 11) at the ids the dialogs fetch, so that they build and their labels keep text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "system/config/SystemConfig.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace hudtest
{
// Gives the audio configuration back at the end of a test: showing and clicking dialogs
// records the sounds they play there.
class AudioGuard
{
public:
    AudioGuard() : m_saved(g_CfgMirvane.m_Audio) {}
    ~AudioGuard() { g_CfgMirvane.m_Audio = m_saved; }
    AudioGuard(const AudioGuard&) = delete;
    AudioGuard& operator=(const AudioGuard&) = delete;

private:
    SConfigAudio m_saved;
};

struct SLayoutSpec
{
    std::string name;
    int count;
    uint32_t width = 200;
    uint32_t height = 100;
};

// Writes the layouts to `path` and parses them; the returned file must outlive the dialogs.
inline std::unique_ptr<CUIResourceFile> LoadLabelLayouts(const std::string& path, const std::vector<SLayoutSpec>& specs)
{
    kvtest::LayoutWriter writer;
    const uint32_t label = writer.AddClass(11);
    for (const SLayoutSpec& spec : specs)
    {
        kvtest::LayoutDialog d;
        d.name = spec.name;
        d.width = spec.width;
        d.height = spec.height;
        for (int i = 0; i < spec.count; ++i) d.ctrls.push_back({label, 20, 10, 0, 0, i, i, "c" + std::to_string(i)});
        writer.AddDialog(d);
    }
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}
}  // namespace hudtest
