#pragma once
// A module manager with one recording module per state that has a module (1, 2, 4, 5, 6),
// a recorder of global messages, and a drain of the system-message queue.

#include <cstring>
#include <string>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "brelix/MsgPool.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "testing/base/report_entries.h"

namespace systest
{
// What happened, in order: "build 6", "release 6", "logic 6", "move 6", "render 6",
// "msg 1226", "mode change".
using Journal = std::vector<std::string>;

class RecordingModule : public CModule
{
public:
    RecordingModule(ENUM_MODULE_STATE state, Journal* journal) : m_eState(state), m_pJournal(journal) {}

    HRESULT Release() override { return Note("release", releaseResult); }
    HRESULT Build() override { return Note("build", buildResult); }
    ENUM_MODULE_STATE GetState() override { return m_eState; }
    HRESULT LogicFrame() override { return Note("logic", logicResult); }
    HRESULT FrameMove(float) override { return Note("move", frameMoveResult); }
    HRESULT Render(IDirect3DDevice8*) override { return Note("render", renderResult); }

    HRESULT buildResult = S_OK;
    HRESULT releaseResult = S_OK;
    HRESULT logicResult = S_OK;
    HRESULT frameMoveResult = S_OK;
    HRESULT renderResult = S_OK;
    // Records nothing (for counting allocations).
    bool quiet = false;

private:
    HRESULT Note(const char* what, HRESULT result)
    {
        if (quiet) return result;
        m_pJournal->push_back(std::string(what) + " " + std::to_string(m_eState));
        return result;
    }
    ENUM_MODULE_STATE m_eState;
    Journal* m_pJournal;
};

class MessageRecorder : public CMsgHooker
{
public:
    explicit MessageRecorder(Journal* journal) : m_pJournal(journal) {}
    int ReceiveMsg(UINT msg, int, int) override
    {
        m_pJournal->push_back("msg " + std::to_string(msg));
        return 1;
    }

private:
    Journal* m_pJournal;
};

class TestModuleMng : public CModuleMng
{
public:
    TestModuleMng()
        : login(MODULE_LOGIN, &journal),
          shell(MODULE_SHELL, &journal),
          create(MODULE_CREATE_CHARACTER, &journal),
          loading(MODULE_LOADING, &journal),
          game(MODULE_GAME, &journal)
    {
    }

    CModule* GetModule(ENUM_MODULE_STATE state) override
    {
        switch (state)
        {
            case MODULE_LOGIN:
                return &login;
            case MODULE_SHELL:
                return &shell;
            case MODULE_CREATE_CHARACTER:
                return &create;
            case MODULE_LOADING:
                return &loading;
            case MODULE_GAME:
                return &game;
            default:
                return nullptr;
        }
    }

    HRESULT Build() override
    {
        if (FAILED(buildResult)) return buildResult;
        return CModuleMng::Build();
    }

    // Requests the state and runs until it is current (a state without module counts).
    HRESULT EnterState(ENUM_MODULE_STATE state)
    {
        SetModuleState(state);
        return Run();
    }

    using CModuleMng::ChangeModuleState;

    HRESULT buildResult = S_OK;
    Journal journal;
    RecordingModule login;
    RecordingModule shell;
    RecordingModule create;
    RecordingModule loading;
    RecordingModule game;
};

// What the error log holds beside the information lines (the clock's start, the language).
inline std::vector<std::string> Reports(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> kept;
    for (std::string& entry : kvtest::ReportEntries(capture))
        if (entry.rfind("Info", 0) != 0) kept.push_back(std::move(entry));
    return kept;
}
inline std::vector<std::string> ReportTexts(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> kept;
    for (std::string& text : capture.Texts())
        if (text.rfind("Info", 0) != 0) kept.push_back(std::move(text));
    return kept;
}

struct QueuedPack
{
    WORD size;
    WORD id;
    WORD param1;
    WORD param2;
    WORD param3;
    std::string body;
};

// The network client's send step: takes every queued pack in order and returns it to the pool.
inline std::vector<QueuedPack> DrainSysMsgQueue()
{
    std::vector<QueuedPack> packs;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof(header));
        const char* body = reinterpret_cast<const char*>(raw) + HPACK_HEADER_SIZE;
        packs.push_back({header.wPackSize, header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                         std::string(body, header.wPackSize - HPACK_HEADER_SIZE)});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return packs;
}
}  // namespace systest
