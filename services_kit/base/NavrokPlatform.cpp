#include "services_kit/base/NavrokPlatform.h"

#include "services_kit/base/standins/StandinFirebase.h"
#include "services_kit/base/standins/StandinJournal.h"
#include "services_kit/base/standins/StandinMaxSdk.h"
#include "services_kit/base/standins/StandinNavrokClasses.h"
#include "services_kit/base/standins/StandinSkelvarAndroidClass.h"

#include <mutex>

namespace Services {
namespace {
struct Bindings {
    std::mutex mutex;
    std::shared_ptr<ISkelvarAndroidClass> skelvar;
    std::shared_ptr<INavrokTimeUtilsClass> timeUtils;
    std::shared_ptr<INavrokSystemUtilsClass> systemUtils;
    std::shared_ptr<IFirebase> firebase;
    std::shared_ptr<IMaxSdk> max;
};
// Built on first use, which C++ makes thread-safe, so the bindings can be reached even while other
// statics are still being initialised.
Bindings& State() {
    static Bindings bindings;
    return bindings;
}
// The pointer to member picks the field, so one template pair gives every binding the same
// locking.
template <class T>
std::shared_ptr<T> Get(std::shared_ptr<T> Bindings::*member) {
    auto& s = State();
    std::lock_guard guard(s.mutex);
    return s.*member;
}
template <class T>
void Set(std::shared_ptr<T> Bindings::*member, std::shared_ptr<T> value) {
    auto& s = State();
    std::lock_guard guard(s.mutex);
    // If this drops the last reference to the old object, its destructor runs with the mutex held,
    // so it must not call back into these accessors.
    s.*member = std::move(value);
}
}  // namespace

std::shared_ptr<ISkelvarAndroidClass> NavrokPlatform::SkelvarClass() { return Get(&Bindings::skelvar); }
void NavrokPlatform::SetSkelvarClass(std::shared_ptr<ISkelvarAndroidClass> v) { Set(&Bindings::skelvar, std::move(v)); }
std::shared_ptr<INavrokTimeUtilsClass> NavrokPlatform::TimeUtilsClass() { return Get(&Bindings::timeUtils); }
void NavrokPlatform::SetTimeUtilsClass(std::shared_ptr<INavrokTimeUtilsClass> v) {
    Set(&Bindings::timeUtils, std::move(v));
}
std::shared_ptr<INavrokSystemUtilsClass> NavrokPlatform::SystemUtilsClass() { return Get(&Bindings::systemUtils); }
void NavrokPlatform::SetSystemUtilsClass(std::shared_ptr<INavrokSystemUtilsClass> v) {
    Set(&Bindings::systemUtils, std::move(v));
}
std::shared_ptr<IFirebase> NavrokPlatform::Firebase() { return Get(&Bindings::firebase); }
void NavrokPlatform::SetFirebase(std::shared_ptr<IFirebase> v) { Set(&Bindings::firebase, std::move(v)); }
std::shared_ptr<IMaxSdk> NavrokPlatform::MaxSdk() { return Get(&Bindings::max); }
void NavrokPlatform::SetMaxSdk(std::shared_ptr<IMaxSdk> v) { Set(&Bindings::max, std::move(v)); }

void NavrokPlatform::InstallDesktopStandIns(std::shared_ptr<Standins::StandinJournal> journal,
                                            std::function<std::vector<std::string>()> mediatedNetworks) {
    using Standins::StandinDeliveryThread;
    auto skelvar = std::make_shared<Standins::StandinSkelvarAndroidClass>(journal);
    // The desktop device allows ad tracking, as most phones do, so the consent flow runs as on them; the
    // stand-in's own default is the zero id of a phone that limits tracking.
    skelvar->SetIdfa("5a1d0e5c-0000-4000-8000-000000000001");
    SetSkelvarClass(std::move(skelvar));
    SetTimeUtilsClass(std::make_shared<Standins::StandinNavrokTimeUtils>());
    SetSystemUtilsClass(std::make_shared<Standins::StandinNavrokSystemUtils>(journal));
    SetFirebase(std::make_shared<Standins::StandinFirebase>(journal, StandinDeliveryThread::OnGameClock()));
    auto max = std::make_shared<Standins::StandinMaxSdk>(journal, StandinDeliveryThread::OnGameClock());
    // The desktop build mediates the networks whose adapters its app registry settings list.
    max->SetAdapters(std::move(mediatedNetworks));
    SetMaxSdk(std::move(max));
}

// Clears the five bindings under one lock, so no getter sees a half-cleared set. Objects still
// held elsewhere live on until their holders let go.
void NavrokPlatform::Reset() {
    auto& s = State();
    std::lock_guard guard(s.mutex);
    s.skelvar.reset();
    s.timeUtils.reset();
    s.systemUtils.reset();
    s.firebase.reset();
    s.max.reset();
}

}  // namespace Services
