/*
 * Forwards name, transform and tag requests to the owning game object; without an owner, names
 * fall back to Object, the transform is null and the tag is "Untagged".
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::string& Component::Name() const { return _gameObject ? _gameObject->Name() : Object::Name(); }

void Component::SetName(std::string name) {
    if (_gameObject) {
        _gameObject->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

const std::string& Component::Tag() const {
    // Static because the returned reference must outlive the call.
    static const std::string untagged = "Untagged";
    return _gameObject ? _gameObject->Tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return Tag() == tag; }

}  // namespace engine
