#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

namespace engine::detail {

/// Slots behind weak handles: a handle is (index, generation); releasing a slot bumps its generation, so old
/// handles read as null even when the slot and the memory are reused. Index 0 is never handed out. Main thread only.
class HandleTable {
public:
    /// Takes a slot for object; returns its index and writes its generation.
    static std::uint32_t Acquire(Object* object, std::uint32_t& generation);
    /// Frees a slot; every handle to it reads as null from now on.
    static void Release(std::uint32_t index);
    /// The object behind a handle, or nullptr once released.
    static Object* Lookup(std::uint32_t index, std::uint32_t generation) {
        return index < _slots.size() && _slots[index].generation == generation ? _slots[index].object : nullptr;
    }
    /// True while the handle's slot has not been released.
    static bool IsAlive(std::uint32_t index, std::uint32_t generation) {
        return index != 0 && index < _slots.size() && _slots[index].generation == generation;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    inline static std::vector<Slot> _slots;  // slot 0 is added by the first Acquire and never used
    inline static std::vector<std::uint32_t> _free;
};

}  // namespace engine::detail
