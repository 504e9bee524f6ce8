#include "client/common/CtrlMessageBoxMessage.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "client/common/CallbackFunc.h"

namespace
{
struct AnswerTaker
{
    std::vector<int> calls;
    void OnYes() { calls.push_back(-1); }
    void OnValue(uint32_t value) { calls.push_back(static_cast<int>(value)); }
};

TEST(CtrlMessageBoxMessage, RunsTheBoundMemberOnlyWhenBothAreSet)
{
    AnswerTaker taker;
    std::vector<std::unique_ptr<CMessageBase>> messages;
    messages.push_back(std::make_unique<CCtrlMessageBoxMessage_0<AnswerTaker>>(&taker, &AnswerTaker::OnYes));
    messages.push_back(
        std::make_unique<CCtrlMessageBoxMessage_1<AnswerTaker, uint32_t>>(42u, &taker, &AnswerTaker::OnValue));
    messages.push_back(std::make_unique<CCtrlMessageBoxMessage_0<AnswerTaker>>(nullptr, &AnswerTaker::OnYes));
    messages.push_back(std::make_unique<CCtrlMessageBoxMessage_0<AnswerTaker>>(&taker, nullptr));
    messages.push_back(std::make_unique<CCtrlMessageBoxMessage_1<AnswerTaker, uint32_t>>(7u, &taker, nullptr));
    for (auto& m : messages) m->Run();
    EXPECT_EQ(taker.calls, (std::vector<int>{-1, 42}));
}

TEST(CallbackFunc, ReportsWhetherItCalled)
{
    AnswerTaker taker;
    CCallbackFunc<AnswerTaker> bound(&taker, &AnswerTaker::OnYes);
    CCallbackFunc<AnswerTaker> noObject(nullptr, &AnswerTaker::OnYes);
    CCallbackFunc<AnswerTaker> noFunc(&taker, nullptr);
    CCallbackFuncBase* calls[] = {&bound, &noObject, &noFunc};
    const uint8_t expected[] = {1, 0, 0};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[i]->Run(), expected[i]) << i;
    EXPECT_EQ(taker.calls.size(), 1u);
}
}  // namespace
