#include "engine/core/SmallBlockPool.h"

#include <utility>

namespace engine {

namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = SmallBlockPool::kLargestBlock / kClassBytes;
constexpr int kMaxKept = 256;  // blocks kept per class and thread

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* heads[kClasses]{};
    int counts[kClasses]{};
    ~Lists();
};

// This thread's lists: made at the first use, gone at the thread's end. Blocks asked for or freed by destructors
// that run after that go to the heap.
thread_local bool t_listsGone = false;

Lists* ThreadLists() {
    if (t_listsGone) return nullptr;
    thread_local Lists lists;
    return &lists;
}

Lists::~Lists() {
    t_listsGone = true;
    for (FreeBlock*& head : heads)
        while (head) ::operator delete(std::exchange(head, head->next));
}

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kClassBytes; }

}  // namespace

void* SmallBlockPool::Allocate(std::size_t bytes) {
    if (bytes > kLargestBlock) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    Lists* lists = ThreadLists();
    if (FreeBlock* block = lists ? lists->heads[c] : nullptr) {
        lists->heads[c] = block->next;
        --lists->counts[c];
        return block;
    }
    return ::operator new((c + 1) * kClassBytes);
}

void SmallBlockPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(bytes);
    Lists* lists = bytes > kLargestBlock ? nullptr : ThreadLists();
    if (!lists || lists->counts[c] >= kMaxKept) {
        ::operator delete(block);
        return;
    }
    lists->heads[c] = new (block) FreeBlock{lists->heads[c]};
    ++lists->counts[c];
}

}  // namespace engine
