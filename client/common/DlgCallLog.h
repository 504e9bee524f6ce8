#pragma once
// CDlgCallLog: the shown flag of a dialog whose own windows are still to come, and every
// operation it was asked to do with the values it received, in order. TDlgSingleton<T, Base> makes
// a class (a CDlgCallLog unless another base is named, SDlgNoBase for none) the one instance its
// callers reach (null until one is constructed).

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct SDlgCall
{
    std::string op;
    std::vector<int64_t> args;  // integers, and pointers as their address
    std::vector<float> reals;   // floating-point values
    std::u16string text;        // a wide text received (empty for null)
};

class CDlgCallLog
{
public:
    CDlgCallLog() = default;
    virtual ~CDlgCallLog() = default;
    CDlgCallLog(const CDlgCallLog&) = delete;
    CDlgCallLog& operator=(const CDlgCallLog&) = delete;

    void ShowWindow(int show)
    {
        m_bShown = show ? 1 : 0;
        Record("ShowWindow", show);
    }
    int IsShown() const { return m_bShown; }

    const std::vector<SDlgCall>& GetCalls() const { return m_Calls; }
    // The last call of an operation; null when it never ran.
    const SDlgCall* FindLast(const std::string& op) const
    {
        for (auto it = m_Calls.rbegin(); it != m_Calls.rend(); ++it)
            if (it->op == op) return &*it;
        return nullptr;
    }
    void ClearCalls() { m_Calls.clear(); }

protected:
    // A create step of a dialog whose window is still to come: recorded, and built.
    int RecordStep(const char* op)
    {
        Record(op);
        return 1;
    }
    template <class... A>
    void Record(const char* op, A... values)
    {
        SDlgCall call;
        call.op = op;
        (Put(call, values), ...);
        m_Calls.push_back(std::move(call));
    }

    int m_bShown = 0;

private:
    template <class V>
    static void Put(SDlgCall& call, V value)
    {
        if constexpr (std::is_same_v<V, const char16_t*> || std::is_same_v<V, char16_t*>)
        {
            call.args.push_back(static_cast<int64_t>(reinterpret_cast<intptr_t>(value)));
            if (value) call.text = value;
        }
        else if constexpr (std::is_pointer_v<V>)
            call.args.push_back(static_cast<int64_t>(reinterpret_cast<intptr_t>(value)));
        else if constexpr (std::is_floating_point_v<V>)
            call.reals.push_back(static_cast<float>(value));
        else
            call.args.push_back(static_cast<int64_t>(value));
    }

    std::vector<SDlgCall> m_Calls;
};

// Which instance callers reach while another one of the class is still alive.
enum class EDlgInstance
{
    First,   // the first one constructed, until it goes
    Latest,  // each one constructed takes the place of the one before
};

// The base of a singleton that adds to no other class.
struct SDlgNoBase
{
};

template <class T, class Base = CDlgCallLog, EDlgInstance kTake = EDlgInstance::First>
class TDlgSingleton : public Base
{
public:
    TDlgSingleton() { Arrive(); }
    ~TDlgSingleton()
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    TDlgSingleton(const TDlgSingleton&) = delete;
    TDlgSingleton& operator=(const TDlgSingleton&) = delete;
    static T* GetInstance() { return static_cast<T*>(s_pInstance); }

protected:
    // For a class built on T that is not T's instance: it never becomes the one callers reach.
    struct SNotInstance
    {
    };
    explicit TDlgSingleton(SNotInstance) {}
    // For a class built on another dialog class whose constructor takes arguments.
    struct SBuildBase
    {
    };
    template <class... A>
    explicit TDlgSingleton(SBuildBase, A&&... args) : Base(std::forward<A>(args)...)
    {
        Arrive();
    }
    // This one becomes the one callers reach again (as when its window is built).
    void TakeInstance() { s_pInstance = this; }

private:
    void Arrive()
    {
        if (kTake == EDlgInstance::Latest || !s_pInstance) s_pInstance = this;
    }

    // Kept as the base: the derived part is not built yet when the constructor runs.
    inline static TDlgSingleton* s_pInstance = nullptr;
};
