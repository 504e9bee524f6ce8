#pragma once
// What every brain has in common: the controlled object, an IQ, an active switch and the
// think progresses, each a recurring thought of its own kind run at its own interval.

#include <cfloat>
#include <cstdint>

#include "brelix/PointerArray.h"
#include "system/actor/AIPossibility.h"
#include "win32/types.h"

class CCommandReceiver;

struct SThinkProgress
{
    float m_fInterval = -FLT_MAX;  // 0 or below: every logic frame
    int m_bActived = 0;
    int m_nKind = -1;
    float m_fLastThinkTime = -FLT_MAX;

    int IsDealWithEveryLogicFrame() const { return m_fInterval <= 0.0f ? 1 : 0; }
    // Stores the switch; the last think time becomes now plus a random part of one interval.
    void SetActived(int bActived);
};

struct SAIEvent
{
    int m_nKind = -1;
    uint32_t m_dwParam[4] = {};
    // Kind 1 (enemies seen): the list of scene objects; not owned.
    CPointerArray* m_pObjList = nullptr;

    SAIEvent() = default;
    explicit SAIEvent(int kind) : m_nKind(kind) {}
    SAIEvent(const SAIEvent&) = default;
    SAIEvent& operator=(const SAIEvent&) = default;
};

class CBaseBrain
{
public:
    CBaseBrain(CCommandReceiver* pBody, int bActived, float fIQ);
    CBaseBrain(const CBaseBrain&) = delete;
    CBaseBrain& operator=(const CBaseBrain&) = delete;

    virtual int IsBodyCanBeInactived() { return 1; }
    virtual HRESULT OnInitThinkProgress() { return 0; }
    virtual CAIPossibility OnThinkProgressing(int kind);
    virtual CAIPossibility OnEventProgressing(SAIEvent* pEvent);
    // Runs the active progresses that are due, until IfNeedDestory.
    virtual void ThinkInLogicFrame();
    virtual ~CBaseBrain();
    virtual int IfNeedDestory() { return 0; }
    virtual void DestorySelf() {}

    void SetActived(int bActived);
    int IsActived() const { return (m_byFlags & 1) != 0 ? 1 : 0; }
    float GetIQ() const { return m_fIQ; }
    CCommandReceiver* GetBody() const { return m_pBody; }

    HRESULT ActiveThinkProgressByIndex(DWORD index, int bActived);
    HRESULT ActiveThinkProgress(int kind, int bActived);
    int IsThinkProgressActivedByIndex(DWORD index) const;
    int IsThinkProgressActived(int kind) const;
    SThinkProgress* GetThinkProgressByIndex(DWORD index) const
    {
        return static_cast<SThinkProgress*>(m_ThinkProgresses.GetPointer(index));
    }
    DWORD GetNumThinkProgresses() const { return m_ThinkProgresses.GetNumber(); }

protected:
    HRESULT AddThinkProgress(int kind, float fInterval, int bActived);
    void RemoveAllThinkProgress();

private:
    CCommandReceiver* m_pBody;
    float m_fIQ;
    uint8_t m_byFlags = 0;
    CPointerArray m_ThinkProgresses;
};

// The brain factory; the first builder constructed is the process-wide one.
class CBrainBuilder
{
public:
    CBrainBuilder();
    virtual HRESULT NewBrain(CBaseBrain*& pBrain, CCommandReceiver* pBody, int kind, float fIQ) = 0;
    virtual void DeleteBrain(CBaseBrain* pBrain) = 0;
    // The process-wide builder is cleared when it is destroyed.
    virtual ~CBrainBuilder();
    CBrainBuilder(const CBrainBuilder&) = delete;
    CBrainBuilder& operator=(const CBrainBuilder&) = delete;

    // NewBrain, then the brain's OnInitThinkProgress.
    HRESULT CreateBrain(CBaseBrain*& pBrain, CCommandReceiver* pBody, int kind, float fIQ);
    void DestoryBrain(CBaseBrain* pBrain);

    static CBrainBuilder* GetBrainBuilder() { return s_pBuilder; }

private:
    static CBrainBuilder* s_pBuilder;
};

class CAIBaseRule
{
public:
    virtual ~CAIBaseRule() = default;
    virtual int Apply() = 0;
};
