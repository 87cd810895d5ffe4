#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "core/analytics/Param.h"

namespace Lumbrix::Analytics {

/// Free Params used as a stack. The pool owns every Param it ever handed out, so one that is never released is
/// still freed with the pool.
class ParamsPool {
public:
    /// The last released Param, or a new one; it keeps its old name and value until Set.
    Param* Get() {
        if (!_free.empty()) {
            Param* p = _free.back();
            _free.pop_back();
            return p;
        }
        _owned.push_back(std::make_unique<Param>());
        return _owned.back().get();
    }
    /// Back to the free list.
    void Release(Param* p) {
        if (p) _free.push_back(p);
    }
    /// Free Params.
    std::size_t FreeCount() const { return _free.size(); }
    /// Params made so far, free or in use.
    std::size_t Count() const { return _owned.size(); }

private:
    std::deque<std::unique_ptr<Param>> _owned;
    std::vector<Param*> _free;
};

}  // namespace Lumbrix::Analytics
