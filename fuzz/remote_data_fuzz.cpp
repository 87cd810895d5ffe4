// The remote store's read path on hostile stored texts: the input, split at NUL bytes, is what the cloud holds for
// the descriptor and then chunk 0, 1 ...; the pull joins them, the gzip-base64 chain undoes them and the tuning
// snapshot reader reads the result. Every outcome must reach a callback (success or error); an exception, a crash,
// a hang or no answer at all is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dev_tools/remote_data/RemoteData.h"
#include "dev_tools/remote_data/ZipStringSerializer.h"
#include "dev_tools/remote_data/ChunksRemoteDataHelper.h"
#include "dev_tools/tuning/AutoConfigTypeHelper.h"
#include "dev_tools/tuning/SerializableAppConfigs.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace DevTools::RemoteData;

class StoredTexts final : public IRemoteDataProvider {
public:
    explicit StoredTexts(std::vector<std::string> texts)
        : _texts(std::move(texts)),
          _chunks(
                  8, [this](const PullRemoteDataRequest& r, PullCompletion c) { PullOne(r, std::move(c)); },
                  [](const PushRemoteDataRequest& r, PushCompletion c) {
                      c(PushRemoteDataResponse::GenerateFromRequest(r, true));
                  }) {}
    void Pull(const PullRemoteDataRequest& request, PullCompletion onComplete) override {
        _chunks.PullAsChunks(request, std::move(onComplete));
    }
    void Push(const PushRemoteDataRequest& request, PushCompletion onComplete) override {
        _chunks.PushAsChunks(request, std::move(onComplete));
    }

private:
    void PullOne(const PullRemoteDataRequest& request, const PullCompletion& onComplete) {
        // Keys in asking order: the descriptor first, then the chunks; past the input the key is "not stored".
        if (_next >= _texts.size() || ++_asked > 4096) {
            onComplete(PullRemoteDataResponse::GenerateFromRequest(request, false, "Null result"));
            return;
        }
        auto response = PullRemoteDataResponse::GenerateFromRequest(request, true);
        response.Data = _texts[_next++];
        onComplete(response);
    }
    std::vector<std::string> _texts;
    std::size_t _next = 0;
    std::size_t _asked = 0;
    ChunksRemoteDataHelper _chunks;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            texts.emplace_back();
        else
            texts.back().push_back(static_cast<char>(data[i]));
    }
    RemoteData store("fuzz", std::make_shared<StoredTexts>(std::move(texts)));
    store.AddSerializer(std::make_shared<ZipStringSerializer>());
    int answers = 0;
    store.Get(
            "AutoConfigs",
            [&](const std::string& text) {
                ++answers;
                try {
                    (void)DevTools::Tuning::SerializableAppConfigs::FromJson(text);
                } catch (const DevTools::Tuning::AutoConfigFormatError&) {}
            },
            [&](const std::string&) { ++answers; });
    if (answers != 1) std::abort();  // every pull answers exactly once
    return 0;
}
