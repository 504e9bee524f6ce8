#pragma once
// The client's depot protection request and the depot's refusals.

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
// Word 0: bit 0 set a password (the new one follows), bit 1 the old one is given, bits 2-21
// the protection time in units of 1024 ms.
struct SChangeDepotProtectedState
{
    uint32_t dwFlags = 0;
    uint8_t byNewPassword[16] = {};
    uint8_t byOldPassword[4] = {};  // the first four bytes of the old password
};
#pragma pack(pop)
static_assert(sizeof(SChangeDepotProtectedState) == 24);
static_assert(offsetof(SChangeDepotProtectedState, byNewPassword) == 4 &&
              offsetof(SChangeDepotProtectedState, byOldPassword) == 20);

// The request from at most `length` received bytes; bytes not received stay 0.
inline SChangeDepotProtectedState ReadChangeDepotProtectedState(const void* data, size_t length)
{
    SChangeDepotProtectedState request;
    if (data && length) std::memcpy(&request, data, length < sizeof(request) ? length : sizeof(request));
    return request;
}

enum ENUM_OPT_DEPOT_ERROR : int
{
    OPT_DEPOT_OK = 0,
    OPT_DEPOT_NEED_PASSWORD = 1,
    OPT_DEPOT_NOT_OPEN = 3,
};
