#pragma once
// A plate manager for the tests that keeps every call: the plates it handed out with their
// type bits, content and click handlers, and a line per call in `calls`.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/battle/2DBillboardMngBase.h"

namespace objtest
{
class RecordingPlates : public C2DBillboardMngBase
{
public:
    struct SPlate
    {
        int type = 0;
        DWORD crid = 0xFFFFFFFFu;
        DWORD globalID = 0;
        DWORD country = 0;
        std::u16string content;
        std::u16string name;
        int profession = 0;
        int level = 0;
        int blood = 0;
        int bloodMax = 0;
        int shown = 0;
        int exitFlag = 0;
        bool own = false;
        bool deleted = false;
        D3DXVECTOR3 pos{0.0f, 0.0f, 0.0f};
        std::unique_ptr<C2DBillboardMsg> handler;
    };

    RecordingPlates() { SetInstance(this); }
    ~RecordingPlates() { SetInstance(nullptr); }
    RecordingPlates(const RecordingPlates&) = delete;
    RecordingPlates& operator=(const RecordingPlates&) = delete;

    int AddBillboard(DWORD, const char16_t*, int, int, DWORD type) override
    {
        Log("Add");
        if (refuse) return -1;
        const int slot = next++;
        plates[slot].type = static_cast<int>(type);
        return slot;
    }
    int SetBillboardContent(int slot, const char16_t* text) override
    {
        Log("Content");
        plates[slot].content = text ? text : u"";
        ++contents;
        return 0;
    }
    int SetBillboardPos(int slot, D3DXVECTOR3& pos, DWORD) override
    {
        Log("Pos");
        plates[slot].pos = pos;
        return 0;
    }
    int SetBilloard(int slot, const char16_t* name, const char16_t*, int profession, int level) override
    {
        Log("Name");
        plates[slot].name = name ? name : u"";
        plates[slot].profession = profession;
        plates[slot].level = level;
        return 0;
    }
    void SetBillboardExitFlag(int slot, int value) override
    {
        Log("Exit");
        plates[slot].exitFlag = value;
    }
    int DeleteBillboard(int slot) override
    {
        Log("Delete");
        plates[slot].deleted = true;
        return 0;
    }
    void SetBillboardRenderState(int slot, int show) override
    {
        Log("Show");
        plates[slot].shown += show;
    }
    void SetBillboardColor(int, int, DWORD, DWORD) override { Log("Color"); }
    void SetBillboardDesignationType(int, ENUM_BB_DES_TYPE) override { Log("DesType"); }
    void SetOwnBillboard(int slot) override
    {
        Log("Own");
        plates[slot].own = true;
    }
    void ChangeBillboardType(int slot, int type) override { plates[slot].type = type; }
    int GetBillboardType(int slot) override { return plates[slot].type; }
    void SetBillboardStallName(int, const char16_t*) override { Log("Stall"); }
    void SetBillboardTeamName(int, const char16_t*) override { Log("Team"); }
    void SetBillboardDesignation(int, const char16_t*, ENUM_BB_DES_TYPE) override { Log("Designation"); }
    void SetBillboardPraiseIcon(int, DWORD, ENUM_BB_DES_TYPE) override { Log("Praise"); }
    void DeleteBillboardPraiseIcon(int) override { Log("NoPraise"); }
    void SetBillboardGlobleID(int slot, DWORD id) override { plates[slot].globalID = id; }
    void SetBillboardCRID(int slot, DWORD crid) override { plates[slot].crid = crid; }
    void SetBillboardCountry(int slot, DWORD country) override { plates[slot].country = country; }
    void SetBillboardBlood(int slot, int blood, int maximum) override
    {
        Log("Blood");
        plates[slot].blood = blood;
        plates[slot].bloodMax = maximum;
    }
    void SetMouseCallBackFunc(int slot, C2DBillboardMsg* msg) override { plates[slot].handler.reset(msg); }
    SBillboardTextPic& NewBillboardTextPic() override { return pics.emplace_back(); }
    void SetBillbarodTxtPicRender(DWORD, int) override {}
    int IsNeedRenderBillboard(int, int) override { return needRender; }
    int FindBillboardByGlobleID(DWORD) override { return -1; }

    SPlate& Plate(int slot) { return plates[slot]; }
    // The plate's click, as the manager would send it.
    void Click(int slot, DWORD arg)
    {
        if (plates[slot].handler) plates[slot].handler->Click(arg);
    }

    std::map<int, SPlate> plates;
    std::vector<std::string> calls;
    std::deque<SBillboardTextPic> pics;
    int next = 0;
    bool refuse = false;
    int needRender = 0;
    int contents = 0;

private:
    void Log(const char* what) { calls.emplace_back(what); }
};
}  // namespace objtest
