#pragma once
// The chat windows' layouts for the tests: the bar ("NUI_TALK_CTRL": label 0, buttons 1-3),
// the list ("NUI_TALK_LIST": labels 0-3, list box 4, scroll bar 5), the input
// ("NUI_TALK_INPUT": labels 0-1, edit box 2 (no height: one line without a font), buttons
// 3-13) and the channel menu
// ("NUI_TALK_MENU": buttons 0-7, labels 8-14), and the input's side windows: the phrase list
// ("ChatWordsDlg": labels 0-1, scroll bar 2 of 84 pixels at y 10), the action words
// ("ChatActionWords": label 0, buttons 1-2, labels 3-4 (page texts), label 5 the list area
// (20, 20)-(220, 188), label 6 the page number) and the emoticons ("ChatGfxDlg": the same
// children with an empty label 5, so the default area).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace chattest
{
// Writes the layouts to `path` and parses them; the file must outlive the windows.
inline std::unique_ptr<CUIResourceFile> LoadChatLayouts(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const uint32_t button = writer.AddClass(1);
    const uint32_t list = writer.AddClass(6);
    const uint32_t bar = writer.AddClass(9);
    const uint32_t label = writer.AddClass(11);
    const uint32_t edit = writer.AddClass(13);
    auto add = [&writer](const char* name, uint32_t w, uint32_t h, const std::vector<kvtest::LayoutCtrl>& ctrls)
    {
        kvtest::LayoutDialog d;
        d.name = name;
        d.width = w;
        d.height = h;
        d.ctrls = ctrls;
        writer.AddDialog(d);
    };
    add("NUI_TALK_CTRL", 60, 20,
        {{label, 60, 20, 0, 0, 0, 0, "bk"},
         {button, 16, 16, 0, 0, 2, 2, "lock"},
         {button, 16, 16, 0, 0, 22, 2, "list"},
         {button, 16, 16, 0, 0, 42, 2, "room"}});
    add("NUI_TALK_LIST", 400, 200,
        {{label, 10, 10, 0, 0, 0, 0, "c0"},
         {label, 10, 10, 0, 0, 0, 0, "c1"},
         {label, 10, 10, 0, 0, 0, 0, "c2"},
         {label, 10, 10, 0, 0, 0, 0, "c3"},
         {list, 380, 180, 0, 0, 0, 10, "lines"},
         {bar, 16, 180, 0, 0, 382, 10, "bar"}});
    std::vector<kvtest::LayoutCtrl> input = {
        {label, 10, 10, 0, 0, 0, 0, "c0"}, {label, 10, 10, 0, 0, 0, 0, "c1"}, {edit, 300, 0, 0, 0, 40, 2, "line"}};
    for (int i = 3; i <= 13; ++i) input.push_back({button, 16, 16, 0, 0, 340 + i * 2, 2, "b" + std::to_string(i)});
    add("NUI_TALK_INPUT", 400, 20, input);
    std::vector<kvtest::LayoutCtrl> menu;
    for (int i = 0; i < 8; ++i) menu.push_back({button, 40, 16, 0, 0, 0, i * 20, "ch" + std::to_string(i)});
    for (int i = 8; i <= 14; ++i) menu.push_back({label, 10, 10, 0, 0, 44, (i - 8) * 20, "m" + std::to_string(i)});
    add("NUI_TALK_MENU", 60, 160, menu);
    add("ChatWordsDlg", 200, 100,
        {{label, 10, 10, 0, 0, 0, 0, "c0"}, {label, 10, 10, 0, 0, 0, 0, "c1"}, {bar, 16, 84, 0, 0, 180, 10, "bar"}});
    auto sideWindow = [&](const char* name, uint32_t areaW, uint32_t areaH)
    {
        add(name, 280, 200,
            {{label, 10, 10, 0, 0, 0, 0, "c0"},
             {button, 16, 16, 0, 0, 4, 190, "prev"},
             {button, 16, 16, 0, 0, 260, 190, "next"},
             {label, 30, 10, 0, 0, 200, 190, "nextText"},
             {label, 30, 10, 0, 0, 30, 190, "prevText"},
             {label, areaW, areaH, 0, 0, 20, 20, "area"},
             {label, 30, 10, 0, 0, 120, 190, "page"}});
    };
    add("ProclaimBar", 300, 20,
        {{label, 10, 10, 0, 0, 0, 0, "c0"}, {label, 10, 10, 0, 0, 0, 0, "c1"}, {label, 280, 16, 0, 0, 4, 2, "text"}});
    sideWindow("ChatActionWords", 200, 168);
    sideWindow("ChatGfxDlg", 0, 0);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

// The chat window built from the test layouts, with its side windows; texts 15299 and 15300
// (the page labels) loaded.
class BuiltChat : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({15299, 15300, 35284, 35285, 26561, 26562});
        m_layouts = LoadChatLayouts(m_dir.File("UIResource.dat"));
        m_chat = std::make_unique<CNUIChatDlgMng>();
        ASSERT_EQ(m_chat->Create(), 1);
        ASSERT_NE(m_chat->GetChatInput().GetEdit(), nullptr);
    }
    void TearDown() override
    {
        CUIWndBase::SetCurEditBox(nullptr);
        m_chat.reset();
        m_layouts.reset();
        HudFixture::TearDown();
    }
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CNUIChatDlgMng> m_chat;
};
}  // namespace chattest
