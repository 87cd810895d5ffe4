/*
 * Builds working stems for tests out of plain objects, so no packaged stem template is needed. The
 * fixture's constructor installs the content loader, registers the component types and creates the
 * registry; after that MakeStem and MakeStemTemplate both go through Build, which assembles the
 * children and wires them into the stem. A stem finishes its set-up when it starts, so a test
 * steps frames before it relies on lengths or curve points.
 */
#pragma once

// A dread stem as its template builds it (root with the stem, a grow-rotation
// child, a tube renderer child and a grabbable tip child) over a registry, on
// the grab framework's simulated rig.
#include "dreads/render/DreadRenderer.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/stem/DreadStemTip.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ComputeShaderResources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "vr_framework/grab/GrabTestRig.h"

namespace Game::test {

// Enabling a stem without a registry fails, so the registry is made here, before a test body can
// create a stem.
class DreadStemFixture : public Voq::test::GrabRigFixture {
protected:
    DreadStemFixture() {
        engine::ContentLoader::Install();  // copies (templates, cut pieces) go through it
        RegisterDreadRenderComponents();
        RegisterDreadStemComponents();
        registry = engine::GameObject::Create("DreadRegistry")->AddComponent<DreadRegistry>();
    }

    // Pairs with Install in the constructor, so the loader does not stay installed for the next
    // test.
    ~DreadStemFixture() override { engine::ContentLoader::Uninstall(); }

    /// A stem rooted at `at` whose root normal (forward) points along `normal`.
    DreadStem* MakeStem(engine::Vector3 at, engine::Vector3 normal = engine::Vector3::Up(), float length = -1.0f) {
        return Build(engine::GameObject::Create("Stem"), at, normal, length);
    }
    /// A stem template of a kind (held in the template scene, never live).
    DreadStem* MakeStemTemplate(DreadStemType type, const char* name = "StemTemplate") {
        // Just the root is created in the template scene; Build attaches the children to it
        // through SetParent.
        auto* stem = Build(engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), name),
                           engine::Vector3::Zero(), engine::Vector3::Forward(), -1.0f);
        stem->stemType = type;
        return stem;
    }

    DreadStem* Build(engine::GameObject* root, engine::Vector3 at, engine::Vector3 normal, float length) {
        engine::ConstructionScope scope;
        root->GetTransform()->SetPosition(at);
        root->GetTransform()->SetRotation(engine::Quaternion::LookRotation(normal, engine::Vector3::Forward()));
        auto* grow = engine::GameObject::Create("GrowRotation");
        // False keeps the child's local pose, so it follows the root to its place and rotation
        // instead of holding its old world pose.
        grow->GetTransform()->SetParent(root->GetTransform(), false);
        auto* tube = engine::GameObject::Create("Tube");
        tube->GetTransform()->SetParent(root->GetTransform(), false);
        tube->AddComponent<engine::MeshFilter>();
        tube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Dreads/Tube")));
        auto* renderer = tube->AddComponent<DreadRenderer>();
        renderer->computeShaderProto = engine::Resources::Load<engine::ComputeShader>("Shaders/DreadTube");
        auto* tipObject = engine::GameObject::Create("Tip");
        tipObject->GetTransform()->SetParent(root->GetTransform(), false);
        tipObject->AddComponent<engine::SphereCollider>()->SetRadius(0.02f);
        auto* body = tipObject->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the tip stays where its transform is put; otherwise
        // physics would pull it off the curve.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* grabbable = tipObject->AddComponent<Voq::Grabbable>();
        grabbable->GrabPhysics = Voq::GrabPhysics::None;
        auto* tip = tipObject->AddComponent<DreadStemTip>();
        tip->grabbable = grabbable;
        auto* stem = root->AddComponent<DreadStem>();
        // The stem reaches its parts through these references, which are filled by hand because no
        // saved template supplies them.
        stem->dreadRenderer = renderer;
        stem->stemGrowRotation = grow->GetTransform();
        stem->dreadTip = tip;
        // Zero or a negative length, such as the default -1, leaves the stem's own length
        // untouched.
        if (length > 0.0f) stem->SetExpectedLength(length);
        return stem;
    }

    DreadRegistry* registry = nullptr;
};

}  // namespace Game::test
