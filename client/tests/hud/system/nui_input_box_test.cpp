#include <gtest/gtest.h>

#include "client/hud/system/NUIInputBox.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
// Counts its runs and its deletion.
class CountingCallback : public CMessageBase
{
public:
    CountingCallback(int& runs, int& deletes) : m_runs(runs), m_deletes(deletes) {}
    ~CountingCallback() override { ++m_deletes; }
    void Run() override { ++m_runs; }

private:
    int& m_runs;
    int& m_deletes;
};

class InputBox : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"InputBox", 10}});
        ASSERT_EQ(1, m_box.Create());
    }
    hudtest::AudioGuard m_audio;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUIInputBox m_box;
    int okRuns = 0, okDeletes = 0, cancelRuns = 0, cancelDeletes = 0;
};

// OK needs a text; Enter without one does nothing, Escape cancels; one caller at a time.
TEST_F(InputBox, OkOnlyWithTextAndOneCallerAtATime)
{
    m_box.Open(u"title", u"", 10);
    m_box.SetOkCallback(new CountingCallback(okRuns, okDeletes));
    m_box.SetCancelCallback(new CountingCallback(cancelRuns, cancelDeletes));
    EXPECT_EQ(1, m_box.IsOpen());
    EXPECT_EQ(1, m_box.IsShown());
    EXPECT_EQ(0, m_box.IsOkEnabled());
    m_box.KeyDown(13);
    EXPECT_EQ(0, okRuns);
    EXPECT_EQ(1, m_box.IsOpen());
    m_box.Open(u"other", u"x", 10);  // the first caller keeps the box
    EXPECT_EQ(u"title", m_box.GetCaptionText());
    m_box.ShowWindow(0);  // a close-all is ignored
    EXPECT_EQ(1, m_box.IsShown());

    m_box.SetText(u"name");
    EXPECT_EQ(1, m_box.IsOkEnabled());
    m_box.KeyDown(13);
    EXPECT_EQ(1, okRuns);
    EXPECT_EQ(0, m_box.IsOpen());
    EXPECT_EQ(0, m_box.IsShown());

    m_box.Open(u"again", u"old", 10);  // earlier callbacks are freed
    EXPECT_EQ(1, okDeletes);
    EXPECT_EQ(1, cancelDeletes);
    EXPECT_EQ(u"old", m_box.GetText());
    m_box.SetCancelCallback(new CountingCallback(cancelRuns, cancelDeletes));
    m_box.KeyDown(27);
    EXPECT_EQ(1, cancelRuns);
    EXPECT_EQ(0, m_box.IsOpen());
}
}  // namespace

namespace
{
class Answers : public ctrlMessageBoxEvent
{
public:
    void OnMessageBoxOK(CUICtrlMessageBox* box) override { ok.push_back(box->GetData()); }
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override { cancel.push_back(box->GetData()); }
    std::vector<uintptr_t> ok, cancel;
};

// The event message box reports each answer to its handler under the caller's id; without
// the message-box service nothing is shown.
TEST_F(InputBox, EventMessageBoxAnswersItsHandlerUnderTheId)
{
    Answers answers;
    EXPECT_EQ(nullptr, ShowEventMessageBox(&answers, 4, nullptr, u"leave?", nullptr, 0));
    CUIMessageBoxDlg boxes;
    CUICtrlMessageBox* box = ShowEventMessageBox(&answers, 4, nullptr, u"leave?", nullptr, 0);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(4u, box->GetData());
    EXPECT_EQ(1, box->IsCancelShown());
    box->KeyDown(13);
    box = ShowEventMessageBox(&answers, 9, nullptr, u"sure?", u"caption", 2);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(1, box->IsTitleShown());
    box->KeyDown(27);
    EXPECT_EQ(std::vector<uintptr_t>{4}, answers.ok);
    EXPECT_EQ(std::vector<uintptr_t>{9}, answers.cancel);
}
}  // namespace
