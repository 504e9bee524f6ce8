// Message boxes without a screen: logged, answered by script.

#include <cstdio>
#include <deque>
#include <mutex>

#include "win32/system.h"

namespace
{
std::mutex g_boxLock;
std::deque<int> g_answers;
int g_fixedAnswer = 0;
std::vector<plat::MessageBoxCall> g_calls;
plat::MessageBoxPresenter g_presenter = nullptr;

int DefaultAnswer(UINT type)
{
    switch (type & 0xF)
    {
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return IDYES;
        case MB_RETRYCANCEL:
            return IDRETRY;
        default:
            return IDOK;
    }
}
}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const char* t = text ? text : "";
    const char* c = caption ? caption : "";
    std::fprintf(stderr, "MessageBox [%s]: %s\n", c, t);
    std::unique_lock<std::mutex> guard(g_boxLock);
    int answer = DefaultAnswer(type);
    if (!g_answers.empty())
    {
        answer = g_answers.front();
        g_answers.pop_front();
    }
    else if (g_fixedAnswer != 0)
    {
        answer = g_fixedAnswer;
    }
    else if (plat::MessageBoxPresenter presenter = g_presenter)
    {
        guard.unlock();  // a shown box waits for a person; others may log meanwhile
        const int shown = presenter(owner, t, c, type);
        guard.lock();
        if (shown != 0) answer = shown;
    }
    g_calls.push_back({t, c, type, answer});
    return answer;
}

namespace plat
{
void PushMessageBoxAnswer(int answer)
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    g_answers.push_back(answer);
}

void SetMessageBoxAnswer(int answer)
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    g_fixedAnswer = answer;
}

std::vector<MessageBoxCall> MessageBoxCalls()
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    return g_calls;
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    MessageBoxPresenter old = g_presenter;
    g_presenter = presenter;
    return old;
}

void ResetMessageBoxes()
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    g_answers.clear();
    g_fixedAnswer = 0;
    g_calls.clear();
}
}  // namespace plat
