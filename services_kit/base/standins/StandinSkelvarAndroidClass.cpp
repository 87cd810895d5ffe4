/*
 * Plays the Android class in memory: calls are journalled and the advertising-id look-up is a
 * small counter. DetermineAdvertisingInfo starts a look-up, CheckIdfa counts the reads and ends
 * it, and IDFA returns the stored id. Each of the class's own calls goes through ThrowIfFailing
 * first, so a scripted failure leaves neither a journal entry nor a change of state.
 */
#include "services_kit/base/standins/StandinSkelvarAndroidClass.h"

#include <stdexcept>

namespace Services::Standins {

StandinSkelvarAndroidClass::StandinSkelvarAndroidClass(std::shared_ptr<StandinJournal> journal)
    : _journal(journal ? std::move(journal) : std::make_shared<StandinJournal>()) {}

// Releases the mutex on return. Callers lock it again afterwards, which would deadlock if the lock
// were still held, as std::mutex is not recursive.
void StandinSkelvarAndroidClass::ThrowIfFailing() {
    std::lock_guard guard(_mutex);
    if (!_failure.empty()) throw std::runtime_error(_failure);
}

void StandinSkelvarAndroidClass::Init(const std::string& appToken, const std::string& gameId) {
    ThrowIfFailing();
    // The last argument singles out index 0, the app token, which must stay out of the journal's
    // file.
    _journal->Record("Init", {appToken, gameId}, {0});
}

void StandinSkelvarAndroidClass::SendEvent(const std::string& eventName, int level, int stage,
                                           const std::string& context, const std::string& appVersion,
                                           const std::string& device, const std::string& deviceId,
                                           const std::string& deviceIDFA, const std::string& deviceOS,
                                           const std::string& fps, const std::string& source,
                                           const std::string& campaign) {
    ThrowIfFailing();
    _journal->Record("SendEvent", {eventName, std::to_string(level), std::to_string(stage), context, appVersion, device,
                                   deviceId, deviceIDFA, deviceOS, fps, source, campaign});
}

void StandinSkelvarAndroidClass::DetermineAdvertisingInfo() {
    ThrowIfFailing();
    _journal->Record("determineAdvertisingInfo", {});
    std::lock_guard guard(_mutex);
    // Restarting also clears the count, so a repeated look-up gets its full number of reads again.
    _lookupRunning = true;
    _reads = 0;
}

// With the default limit of 2, the reads after a start give true, true, false, and then false
// until the next start. A limit of 0 gives false at once.
bool StandinSkelvarAndroidClass::CheckIdfa() {
    ThrowIfFailing();
    std::lock_guard guard(_mutex);
    if (!_lookupRunning) return false;
    // Read once, because the setter changes this atomic without the mutex and both tests below
    // must use the same value.
    const int limit = _readsBeforeDone;
    if (limit < 0) return true;
    if (_reads < limit) {
        ++_reads;
        return true;
    }
    _lookupRunning = false;
    return false;
}

// Does not look at the look-up's state; waiting for CheckIdfa to turn false is up to the caller.
std::string StandinSkelvarAndroidClass::IDFA() {
    ThrowIfFailing();
    std::lock_guard guard(_mutex);
    return _idfa;
}

void StandinSkelvarAndroidClass::SetIdfa(const std::string& idfa) {
    std::lock_guard guard(_mutex);
    _idfa = idfa;
}

void StandinSkelvarAndroidClass::SetFailure(const std::string& message) {
    std::lock_guard guard(_mutex);
    _failure = message;
}

}  // namespace Services::Standins
