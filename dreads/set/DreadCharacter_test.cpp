#include "dreads/set/DreadCharacter.h"

#include <gtest/gtest.h>

#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/SittingCharacter.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/evaluation/DreadEvaluationComponents.h"
#include "dreads/evaluation/DreadTaskScoreCalculator.h"
#include "dreads/set/DreadSetComponents.h"
#include "dreads/set/DreadSetPreview.h"
#include "dreads/set/DreadStemPreview.h"
#include "dreads/stem/DreadStemAttachment.h"
#include "dreads/stem/DreadStemTestScene.h"
#include "dreads/stem/DreadTemplateProvider.h"

namespace Game {
namespace {

using engine::Quaternion;
using engine::Vector3;

DreadSetData::DreadStemInfo Info(DreadStemType type, Vector3 root, engine::Color color, float length, bool glued,
                                 Vector3 tip = Vector3::Zero()) {
    DreadSetData::DreadStemInfo info;
    info.type = type;
    info.color = color;
    info.expectedLength = length;
    info.isTipGlued = glued;
    info.localBasePosition = root;
    info.localBaseRotation = Quaternion::LookRotation((root - Vector3(0, -0.1f, 0)).Normalized(), Vector3::Forward());
    info.localTipPosition = tip;
    info.stemForwardRotation = Quaternion::Euler(20, 0, 0);
    return info;
}

class DreadCharacterTest : public test::DreadStemFixture {
protected:
    DreadCharacterTest() {
        RegisterDreadSetComponents();
        RegisterDreadsEvaluationComponents();
        provider = std::make_shared<DreadTemplateProvider>();
        provider->dreadStemTemplates = {MakeStemTemplate(DreadStemType::Classic)->GetGameObject(),
                                        MakeStemTemplate(DreadStemType::Twisted)->GetGameObject()};
        auto* bead = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "Bead");
        auto* item = bead->AddComponent<DreadStemAttachment>();
        item->itemId = "bead";
        item->compatibleDreadTypes = {DreadStemType::Classic};
        provider->attachmentTemplates = {bead};
        DreadTemplateProvider::SetInstance(provider);

        engine::GameObject::Create("Recorder")->AddComponent<DreadCompStateRecorder>();
        customer = engine::GameObject::Create("Customer")->AddComponent<SittingCharacter>();
        customer->hasNoDreadSetup = false;
        auto* side = engine::GameObject::Create("Dreads", customer->GetTransform());
        side->GetTransform()->SetPosition(Vector3(0, 1.5f, 0));
        auto* container = engine::GameObject::Create("Container", side->GetTransform());
        auto* area = engine::GameObject::Create("EvalArea", side->GetTransform())->AddComponent<DreadEvalArea>();
        auto* previewObject = engine::GameObject::Create("Preview", side->GetTransform());
        character = side->AddComponent<DreadCharacter>();
        character->dreadContainer = container->GetTransform();
        character->evalArea = area;
        character->dreadPreview = previewObject->AddComponent<DreadSetPreview>();

        set.dreadStems = {Info(DreadStemType::Classic, {0.05f, 0.1f, 0}, {0.8f, 0.1f, 0.1f, 1}, 0.3f, true,
                               {0.2f, -0.1f, 0.05f}),
                          Info(DreadStemType::Twisted, {-0.05f, 0.1f, 0}, {0.1f, 0.2f, 0.9f, 1}, 0.2f, false)};
        set.dreadStems[0].dreadAttachments = {{"bead", 0.5f, {}, Quaternion::Identity(), Vector3::One()}};
    }
    ~DreadCharacterTest() override { DreadTemplateProvider::SetInstance(nullptr); }

    std::shared_ptr<DreadTemplateProvider> provider;
    SittingCharacter* customer = nullptr;
    DreadCharacter* character = nullptr;
    DreadSetData set;
};

TEST_F(DreadCharacterTest, CreatedDreadsCaptureBackToTheSameSet) {
    EXPECT_FALSE(character->CheckHasDreads());
    character->CreateDreads(set, false, nullptr);
    Frames();
    EXPECT_TRUE(character->CheckHasDreads());
    const DreadSetData live = character->LiveDreads();
    ASSERT_EQ(live.dreadStems.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto &a = set.dreadStems[i], &b = live.dreadStems[i];
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.color, b.color) << i;
        EXPECT_FLOAT_EQ(a.expectedLength, b.expectedLength) << i;
        EXPECT_EQ(a.isTipGlued, b.isTipGlued) << i;
        EXPECT_NEAR((a.localBasePosition - b.localBasePosition).Magnitude(), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(Quaternion::Angle(a.localBaseRotation, b.localBaseRotation), 0.0f, 0.05f) << i;
        EXPECT_NEAR(Quaternion::Angle(a.stemForwardRotation, b.stemForwardRotation), 0.0f, 0.05f) << i;
    }
    EXPECT_NEAR((live.dreadStems[0].localTipPosition - set.dreadStems[0].localTipPosition).Magnitude(), 0.0f, 1e-4f)
            << "the container coincides with the character's frame";
    ASSERT_EQ(live.dreadStems[0].dreadAttachments.size(), 1u);
    EXPECT_EQ(live.dreadStems[0].dreadAttachments[0].itemId, "bead");
    EXPECT_FLOAT_EQ(live.dreadStems[0].dreadAttachments[0].attachedAtT, 0.5f);

    // The live dreads score through the game's dread comparison against a target that is this set.
    Scenario scenario;
    auto result = std::make_shared<CharacterResult>();
    result->targetResult.dreads = std::make_shared<DreadSetDataAsset>();
    result->targetResult.dreads->data = live;
    scenario.SetExpectedResult(result);
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, scenario), 3);

    character->RemoveDreads();
    Frames();
    EXPECT_FALSE(character->CheckHasDreads());
    EXPECT_TRUE(character->LiveDreads().IsEmpty());
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, scenario), 0);
}

TEST_F(DreadCharacterTest, AnUnknownAttachmentIdTakesTheFirstTemplateAndIsReported) {
    set.dreadStems[0].dreadAttachments[0].itemId = "feather";
    Logs().Clear();
    character->CreateDreads(set, false, nullptr);
    Frames();
    EXPECT_TRUE(Logs().Contains("There's no DreadStemAttachment prefab with the item ID: feather"));
    EXPECT_EQ(character->LiveDreads().dreadStems[0].dreadAttachments.at(0).itemId, "bead");
}

TEST_F(DreadCharacterTest, APreviewShowsASetOnceWithoutLiveStems) {
    DreadSetPreview* preview = character->DreadPreview();
    character->InitPreview(&set);
    Frames();
    engine::GameObject* root = preview->PreviewRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 2);
    EXPECT_TRUE(registry->Stems().empty()) << "previews do not register";
    auto* first = root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<DreadStemPreview>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "DreadStemPreview0");
    character->InitPreview(&set);
    EXPECT_EQ(preview->PreviewRoot(), root) << "the same set object is built once";
    const DreadSetData copy = set;
    character->InitPreview(&copy);
    EXPECT_NE(preview->PreviewRoot(), root) << "an equal set of another object is rebuilt";
    character->InitPreview(DreadSetData::EMPTY_DATA().get());
    EXPECT_FALSE(preview->HasPreview());
}

TEST_F(DreadCharacterTest, AKindWithoutTemplatesThrowsAndAnUnenabledCharacterRemovesNothing) {
    set.dreadStems[0].type = DreadStemType::HairLock;
    EXPECT_THROW(character->CreateDreads(set, false, nullptr), std::runtime_error);
    auto* idle = engine::GameObject::Create("Idle");
    idle->SetActive(false);
    auto* never = idle->AddComponent<DreadCharacter>();
    never->RemoveDreads();
}

}  // namespace
}  // namespace Game
