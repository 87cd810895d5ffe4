/*
 * One lazily built, process-wide record holds the platform user and a flag that makes the user
 * load only once. The static functions all work on that record.
 */
#include "core/shell/Platforms.h"

#include "engine/platform/Application.h"

namespace Game {

namespace {
struct State {
    bool initialized = false;
    User user;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void User::Set(const std::string& id, const std::string& name) {
    _id = id.empty() ? DefaultValue : id;
    _name = name.empty() ? DefaultValue : name;
    _hasValue = true;
}

void Platforms::Initialize() {
    if (S().initialized) return;
    S().initialized = true;
    S().user.Load();
}

bool Platforms::Initialized() { return S().initialized; }
User& Platforms::GetUser() { return S().user; }
// Assigns into the same object, so references from GetUser stay valid but then show an empty,
// absent user.
void Platforms::ResetForTests() { S() = State(); }

std::string Global::Version() { return engine::Application::Version(); }

}  // namespace Game
