#pragma once

namespace engine {

/// While one is alive, objects and components created on the main thread get no life-cycle calls; when the
/// outermost scope ends, every component created inside whose object is active in the hierarchy gets OnCreated
/// and OnEnabled, in execution order, then in creation order. Used to build scenes and copies whole before any
/// of their code runs.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
