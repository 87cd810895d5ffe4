#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"

namespace engine {

class AnimationClip;

/// One state of an animator: the clip it plays and what follows when a clip that does not loop ends.
struct AnimatorState {
    std::string name;
    std::string clip;  ///< the clip's name in the controller's clip file
    bool loop = false;
    float speed = 1.0f;
    std::string next;     ///< the state entered when the clip ends ("" holds the last pose)
    float fadeIn = 0.0f;  ///< seconds over which the state blends in from the pose it found
    /// The clip itself; found in the controller's clip file by name when not set.
    std::shared_ptr<const AnimationClip> motion;
    ENGINE_FIELDS(AnimatorState, name, clip, loop, speed, next, fadeIn)
};

/// A change of state, taken on the first frame its conditions hold: a trigger that is set (and is then used up),
/// a bool parameter with a value, or both. An empty from is any state; such a transition does not restart its own
/// state unless a trigger asks for it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolParameter;
    bool boolValue = true;
    ENGINE_FIELDS(AnimatorTransition, from, to, trigger, boolParameter, boolValue)
};

/// The states and transitions an Animator plays, with the model file whose animations are the clips
/// ("Animations/Customer" reads content/Animations/Customer.gltf).
class AnimatorController : public DataAsset {
public:
    static constexpr std::string_view TypeName() { return "AnimatorController"; }

    std::string clips;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// The state of a name, or null.
    const AnimatorState* FindState(std::string_view name) const;

    ENGINE_FIELDS(AnimatorController, clips, defaultState, states, transitions)
};

}  // namespace engine
