#pragma once
// KnownCast: a dynamic_cast down a class tree whose answer is kept per dynamic type. Across
// the shared libraries a dynamic_cast compares type names at every step of the tree, while its
// answer depends only on the object's type and on where `from` lies within the object; a few
// slots per cast remember the pairs met.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

template <class To, class From>
To* KnownCast(From* from)
{
    static_assert(std::is_polymorphic_v<From> && std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<To>>);
    if (!from) return nullptr;
    // A slot holds the type's address (below bit 48), `from`'s offset in the object (bits 48 to
    // 63) and, in bit 0, whether the plain cast gives the answer.
    static constexpr size_t kSlots = 8;
    static std::atomic<uint64_t> s_known[kSlots];
    const auto type = reinterpret_cast<uintptr_t>(&typeid(*from));
    const auto offset =
        reinterpret_cast<uintptr_t>(from) - reinterpret_cast<uintptr_t>(dynamic_cast<const void*>(from));
    const bool fits = type >> 48 == 0 && offset >> 16 == 0;
    const uint64_t key = static_cast<uint64_t>(type) | static_cast<uint64_t>(offset) << 48;
    std::atomic<uint64_t>& slot = s_known[type / alignof(std::type_info) % kSlots];
    const uint64_t known = slot.load(std::memory_order_relaxed);
    if (fits && (known & ~uint64_t{1}) == key) return known & 1 ? static_cast<To*>(from) : nullptr;
    To* to = dynamic_cast<To*>(from);
    // A cast that reaches To another way than through from's own base is not kept.
    if (fits && (!to || static_cast<From*>(to) == from)) slot.store(key | (to ? 1 : 0), std::memory_order_relaxed);
    return to;
}
