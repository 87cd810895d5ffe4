#pragma once

#include <string>

namespace Game {

/// The signed-in platform user; the stub's user is empty but present.
class User {
public:
    static constexpr const char* DefaultValue = "";
    /// Stores both (empty ones become DefaultValue) and marks the user present.
    void Set(const std::string& id, const std::string& name);
    /// The stub loads the default user.
    void Load() { Set(DefaultValue, DefaultValue); }
    /// Platform id.
    const std::string& ID() const { return _id; }
    /// Display name.
    const std::string& Name() const { return _name; }
    /// Set once loaded.
    bool HasValue() const { return _hasValue; }

private:
    std::string _id;
    std::string _name;
    bool _hasValue = false;
};

/// The developer's platform access; every service is a stub in this edition.
class Platforms {
public:
    /// Loads the user once; later calls do nothing.
    static void Initialize();
    /// True once initialised.
    static bool Initialized();
    /// The platform user.
    static User& GetUser();
    /// Forgets the state (tests).
    static void ResetForTests();
};

/// Application-wide constants.
struct Global {
    static constexpr float FloatTolerance = 0.001f;
    /// The application's version text, "" when it has none.
    static std::string Version();
};

}  // namespace Game
