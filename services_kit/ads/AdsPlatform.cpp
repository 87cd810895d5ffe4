/*
 * Holds the process-wide slots for the consent, Amazon and ad-quality SDKs behind a single mutex.
 * The public accessors go through the Get and Set templates, which pick a slot by member pointer.
 * Callers receive a shared_ptr copy, so an SDK taken earlier lives on after its slot is replaced
 * or reset.
 */
#include "services_kit/ads/AdsPlatform.h"

#include "services_kit/ads/standins/StandinAdQualitySdk.h"
#include "services_kit/ads/standins/StandinAmazonAps.h"
#include "services_kit/ads/standins/StandinUserMessagingPlatform.h"

#include <mutex>

namespace Services::Ads {
namespace {
struct Bindings {
    std::mutex mutex;
    std::shared_ptr<IUserMessagingPlatform> consent;
    std::shared_ptr<IAmazonAps> amazon;
    std::shared_ptr<IAdQualitySdk> adQuality;
};
// A function-local static is built on first use, and the language makes that construction
// thread-safe.
Bindings& State() {
    static Bindings bindings;
    return bindings;
}
// The returned copy is made while the lock is still held, so a concurrent Set cannot disturb it.
template <class T>
std::shared_ptr<T> Get(std::shared_ptr<T> Bindings::*member) {
    std::lock_guard guard(State().mutex);
    return State().*member;
}
template <class T>
void Set(std::shared_ptr<T> Bindings::*member, std::shared_ptr<T> value) {
    std::lock_guard guard(State().mutex);
    State().*member = std::move(value);
}
}  // namespace

std::shared_ptr<IUserMessagingPlatform> AdsPlatform::Consent() { return Get(&Bindings::consent); }
void AdsPlatform::SetConsent(std::shared_ptr<IUserMessagingPlatform> v) { Set(&Bindings::consent, std::move(v)); }
std::shared_ptr<IAmazonAps> AdsPlatform::Amazon() { return Get(&Bindings::amazon); }
void AdsPlatform::SetAmazon(std::shared_ptr<IAmazonAps> v) { Set(&Bindings::amazon, std::move(v)); }
std::shared_ptr<IAdQualitySdk> AdsPlatform::AdQuality() { return Get(&Bindings::adQuality); }
void AdsPlatform::SetAdQuality(std::shared_ptr<IAdQualitySdk> v) { Set(&Bindings::adQuality, std::move(v)); }

void AdsPlatform::InstallDesktopStandIns(std::shared_ptr<Services::Standins::StandinJournal> journal) {
    using Services::Standins::StandinDeliveryThread;
    // Called once per SDK below, while the journal is shared by all three.
    auto delivery = [] { return StandinDeliveryThread::OnGameClock(); };
    SetConsent(std::make_shared<Standins::StandinUserMessagingPlatform>(journal, delivery()));
    SetAmazon(std::make_shared<Standins::StandinAmazonAps>(journal, delivery()));
    SetAdQuality(std::make_shared<Standins::StandinAdQualitySdk>(journal, delivery()));
}

void AdsPlatform::Reset() {
    // One lock covers the three resets, so no reader gets in between them.
    std::lock_guard guard(State().mutex);
    State().consent.reset();
    State().amazon.reset();
    State().adQuality.reset();
}

}  // namespace Services::Ads
