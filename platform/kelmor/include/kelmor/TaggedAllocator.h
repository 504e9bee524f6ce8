#pragma once
// A standard allocator that allocates through KM_Alloc under a fixed tag, for containers
// that carry a named allocation tag:
//
//   std::list<int, kelmor::TaggedAllocator<int, "__ALLOC__SCENE_H__">> pending;
//
// KM_TAG_ALLOCATOR(Name, "tag") declares the alias template Name<T> for one tag, so a
// type list can spell the allocator as Name<void> and let containers rebind it.

#include <cstddef>
#include <limits>
#include <new>

#include "kelmor/Kelmor.h"

namespace kelmor
{
// A tag text usable as a template argument.
template <size_t N>
struct TagName
{
    char text[N];
    constexpr TagName(const char (&s)[N])
    {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <class T, TagName Tag>
class TaggedAllocator
{
public:
    using value_type = T;
    template <class U>
    struct rebind
    {
        using other = TaggedAllocator<U, Tag>;
    };

    TaggedAllocator() noexcept = default;
    template <class U>
    TaggedAllocator(const TaggedAllocator<U, Tag>&) noexcept
    {
    }

    static const char* TagText() noexcept { return Tag.text; }

    T* allocate(size_t n)
    {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        // Found on the first allocation, so the tag's first use stays where it was.
        static SKMTag* const tag = KM_GetTag(Tag.text);
        void* p = KM_AllocTagged(n * sizeof(T), tag);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept { KM_Free(p, n * sizeof(T), Tag.text); }

    template <class U>
    friend bool operator==(const TaggedAllocator&, const TaggedAllocator<U, Tag>&) noexcept
    {
        return true;
    }
};
}  // namespace kelmor

#define KM_TAG_ALLOCATOR(Name, text) \
    template <class T>               \
    using Name = ::kelmor::TaggedAllocator<T, text>
