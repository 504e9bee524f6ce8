#pragma once
// The command a receiver is carrying out (SCommandCache) and the cache that keeps a stack
// of interrupted commands (SCmdStack).

#include <cstdint>

#include "brelix/PointerArray.h"
#include "system/command/GameCommand.h"

struct SCommandCache : SGameCommand
{
    static constexpr uint32_t kVersion = 1;

    int32_t m_bFinished = 0;
    uint32_t m_dwFailedCounter = 0;

    SCommandCache() = default;
    SCommandCache(const SCommandCache&) = default;
    SCommandCache& operator=(const SCommandCache&) = default;

    void Serialize(CBXArchive& ar) override;
    void CleanUp() override;
    // Null clears; otherwise copies id, parameters, reference, deferred flag and result and
    // restarts both counters (the local flag stays).
    virtual void SetCommand(const SGameCommand* p);
    virtual void FinishCommand();
    virtual void FailCommand(int bCleanUp);
    virtual int IsDoing(const SGameCommand& cmd, int bExact) const;
    virtual DWORD GetDoingCmdID() const;

    // Copies the five items SetCommand takes into p.
    void FillCommand(SGameCommand* p) const;
    int IsFinished() const { return m_bFinished; }
    DWORD GetFailedCounter() const { return m_dwFailedCounter; }

protected:
    void SetCacheCommand(const SGameCommand* p);
    void CleanUpCache();
};

class SCmdStack : public SCommandCache
{
public:
    static constexpr uint32_t kVersion = 0;

    explicit SCmdStack(DWORD dwMaxNumCmdsInStack = 32);
    ~SCmdStack() override;
    SCmdStack(const SCmdStack&) = delete;
    SCmdStack& operator=(const SCmdStack&) = delete;

    void Serialize(CBXArchive& ar) override;
    // With stacked commands the top one resumes; otherwise the cache is cleared.
    void CleanUp() override;
    // From outside: forgets every stacked command, then sets p.
    void SetCommand(const SGameCommand* p) override;
    // Stacks the current command (if one is being done) and makes p current. E_FAIL on a
    // full stack without force (a forced push drops the oldest), E_OUTOFMEMORY.
    virtual HRESULT Push(const SGameCommand* p, int bForce);
    // Makes the top command current; this stack, or null when nothing was stacked.
    virtual const SGameCommand* Pop();
    virtual void CleanUpAll();
    void CleanUpStack();

    DWORD GetNumCommandsInStack() const { return m_Stack.GetNumber(); }
    DWORD GetNumCommands() const { return m_Stack.GetNumber() + 1; }
    DWORD GeMaxNumCmdsInStack() const { return m_dwMaxNumCmdsInStack; }
    void SetMaxNumCmdsInStack(DWORD n) { m_dwMaxNumCmdsInStack = n; }
    // The stacked command at an index (0 the oldest); null outside.
    const SGameCommand* GetStacked(DWORD index) const
    {
        return static_cast<const SGameCommand*>(m_Stack.GetPointer(index));
    }

private:
    CPointerArray m_Stack;
    uint32_t m_dwMaxNumCmdsInStack;
};
