#pragma once

#include <exception>
#include <string_view>

#include "engine/io/Log.h"

namespace engine {

/// The guard around every call into game code from a loop that must go on (hooks, physics calls, routines,
/// tween and web-request callbacks, UI handlers): calls fn, and logs an exception it throws against context,
/// the component whose code it is (nullptr when none). `what` is the line logged for an exception that is not
/// a std::exception. Returns false when fn threw.
template <class Fn>
bool SafeCall(const Object* context, Fn&& fn, std::string_view what = "unknown exception") noexcept {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    } catch (...) {
        Log::Exception(what, context);
    }
    return false;
}

}  // namespace engine
