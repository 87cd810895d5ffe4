/*
 * Checks the splitting of texts and the chunked push and pull against an in-memory key store. The
 * fixture's Push() and Pull() run a whole operation and return its response, while the tests steer
 * the store through values and failures and read the requested keys back from pushed and pulled.
 * The cases cover round trips, failures at the descriptor and at a chunk, descriptors that must be
 * refused, the cap on the joined length, and stack depth with very many chunks.
 */
#include "dev_tools/remote_data/ChunksRemoteDataHelper.h"

#include <gtest/gtest.h>

#include "dev_tools/remote_data/RemoteDataTestDoubles.h"
#include "dev_tools/remote_data/StringUtils.h"

namespace DevTools::RemoteData::test {
namespace {

// The last piece is shorter than the size, even when that leaves it empty: 20,000 characters at
// 10,000 give two full pieces and an empty third. A text of length 0 is the exception and gives no
// piece.
TEST(StringUtilsTest, SplitBySizeAlwaysEndsWithTheRemainderPiece) {
    struct Case {
        std::size_t length, size, pieces, lastLength;
    } cases[] = {{0, 10000, 0, 0},     {1, 10000, 1, 1},     {9999, 10000, 1, 9999},
                 {10000, 10000, 2, 0}, {10001, 10000, 2, 1}, {20000, 10000, 3, 0}};
    for (const auto& c : cases) {
        std::string text(c.length, 'a');
        // Cycling letters make swapped pieces visible: 10,000 % 26 is 16, so the second piece
        // starts with 'q' while the first starts with 'a'.
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
        const auto pieces = StringUtils::SplitBySize(text, c.size);
        ASSERT_EQ(pieces.size(), c.pieces) << c.length;
        // back() on an empty vector is undefined, and the case of length 0 has no pieces.
        if (!pieces.empty()) {
            EXPECT_EQ(pieces.back().size(), c.lastLength);
        }
        std::string joined;
        for (const auto& p : pieces) joined += p;
        EXPECT_EQ(joined, text);
    }
    EXPECT_THROW(StringUtils::SplitBySize("x", 0), std::invalid_argument);
}

class ChunksTest : public ::testing::Test {
protected:
    MemoryKeyStore store;
    ChunksRemoteDataHelper helper{10000, [this](const auto& r, auto c) { store.Pull(r, c); },
                                  [this](const auto& r, auto c) { store.Push(r, c); }};

    // The callback captures locals by reference, so the store has to complete before
    // PushAsChunks() returns. The count proves that the caller hears back exactly once, on success
    // and on failure.
    PushRemoteDataResponse Push(std::string key, std::string data) {
        std::optional<PushRemoteDataResponse> result;
        int calls = 0;
        helper.PushAsChunks({"App", std::move(key), std::move(data)}, [&](const PushRemoteDataResponse& r) {
            result = r;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return result.value_or(PushRemoteDataResponse{});
    }
    PullRemoteDataResponse Pull(std::string key) {
        std::optional<PullRemoteDataResponse> result;
        int calls = 0;
        helper.PullAsChunks({"App", std::move(key)}, [&](const PullRemoteDataResponse& r) {
            result = r;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return result.value_or(PullRemoteDataResponse{});
    }
};

TEST_F(ChunksTest, ExactMultipleOfTheChunkSizeStoresAnEmptyLastChunkAndPullsBackTheSameText) {
    // Exactly 10,000 characters make one full chunk and an empty one, and the two letters would
    // reveal a text joined in the wrong way.
    const std::string text = std::string(5000, 'a') + std::string(5000, 'b');
    const auto pushed = Push("K", text);
    EXPECT_TRUE(pushed.Success);
    EXPECT_EQ(pushed.DataKey, "K");  // responses name the operation's key, not the chunk's
    EXPECT_EQ(store.pushed, (std::vector<std::string>{"K_Descriptor", "K_Chunk0", "K_Chunk1"}));
    EXPECT_EQ(store.values["K_Descriptor"], R"({"DataChunksAmount":2})");
    EXPECT_EQ(store.values["K_Chunk1"], "");

    const auto pulled = Pull("K");
    EXPECT_TRUE(pulled.Success);
    EXPECT_EQ(pulled.DataKey, "K");
    EXPECT_EQ(pulled.Data, text);

    Push("S", "short");
    EXPECT_EQ(store.values["S_Descriptor"], R"({"DataChunksAmount":1})");
    EXPECT_EQ(store.values["S_Chunk0"], "short");
}

TEST_F(ChunksTest, AFailedChunkStopsThePushAndNamesItsIndex) {
    store.failures["K_Chunk3"] = "quota exceeded";
    // 45,000 characters make five chunks, 0 to 4, so a failure at 3 leaves one that must not be
    // sent.
    const auto pushed = Push("K", std::string(45000, 'z'));
    EXPECT_FALSE(pushed.Success);
    EXPECT_EQ(pushed.ErrorMessage, "Push data chunk #3 error => quota exceeded");
    EXPECT_EQ(store.pushed.back(), "K_Chunk3");  // chunk 4 is never sent

    // Assigning a new map also drops the failure set for K_Chunk3.
    store.failures = {{"D_Descriptor", "offline"}};
    EXPECT_EQ(Push("D", "x").ErrorMessage, "Push descriptor error => offline");
    EXPECT_EQ(store.pushed.back(), "D_Descriptor");
}

TEST_F(ChunksTest, PullFailuresAndDescriptorsThatDoNotReadAreReportedToTheCaller) {
    store.values["Z_Descriptor"] = R"({"DataChunksAmount":0})";
    const auto empty = Pull("Z");
    EXPECT_TRUE(empty.Success);
    EXPECT_EQ(empty.Data, "");

    // 25,000 characters make chunks 0 to 2, so the failing chunk is the last, after two good ones
    // were joined.
    Push("K", std::string(25000, 'q'));
    store.failures["K_Chunk2"] = "timeout";
    EXPECT_EQ(Pull("K").ErrorMessage, "Pull data chunk #2 error => timeout");
    store.failures = {{"K_Descriptor", "offline"}};
    EXPECT_EQ(Pull("K").ErrorMessage, "Pull descriptor error => offline");

    // The readable cases each fail a different check: not an object, a negative count, no such
    // field, and a count given as a string.
    for (const char* descriptor :
         {"", "[]", "{\"DataChunksAmount\":-1}", "{\"Other\":1}", "{\"DataChunksAmount\":\"2\"}"}) {
        store.failures.clear();
        store.values["B_Descriptor"] = descriptor;
        const auto bad = Pull("B");
        EXPECT_FALSE(bad.Success) << descriptor;
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(bad.ErrorMessage.rfind("Pull descriptor error => ", 0), 0u) << bad.ErrorMessage;
    }
}

TEST_F(ChunksTest, AHostileDescriptorOrChunksFailThePullInsteadOfAskingForEver) {
    // The count is the largest int, so it fits the type and is refused by the limit alone:
    // 20,000,000 / 10,000 + 1 = 2,001.
    store.values["H_Descriptor"] = R"({"DataChunksAmount":2147483647})";
    auto pulled = Pull("H");
    EXPECT_FALSE(pulled.Success);
    EXPECT_EQ(pulled.ErrorMessage,
              "Pull descriptor error => The chunk descriptor announces 2147483647 chunks, more than the 2001 a value "
              "may have");
    EXPECT_EQ(store.pulled.size(), 1u) << "no chunk is asked for";
    // The largest unsigned 64-bit number does not fit a signed read; it must fail too, whatever
    // the message.
    store.values["H_Descriptor"] = R"({"DataChunksAmount":18446744073709551615})";
    EXPECT_FALSE(Pull("H").Success);

    // Within the count, chunks far larger than the chunk size: the joined value is capped.
    store.values["H_Descriptor"] = R"({"DataChunksAmount":3})";
    // Two chunks join to 16,000,000 characters, and the third would make 24,000,000, past the cap
    // of 20,000,000.
    for (int i = 0; i < 3; ++i) store.values["H_Chunk" + std::to_string(i)] = std::string(8'000'000, 'h');
    pulled = Pull("H");
    EXPECT_FALSE(pulled.Success);
    EXPECT_EQ(pulled.ErrorMessage, "Pull data chunk #2 error => the value grows past 20000000 characters");
    // The 16,000,000 characters already joined must not reach the caller of a failed pull.
    EXPECT_EQ(pulled.Data, "");
}

TEST_F(ChunksTest, ASynchronousProviderDoesNotNestOneFramePerChunk) {
    // With chunks of one character, 50,000 characters make 50,001 pieces, the last one empty. With
    // the descriptor that is 50,002 requests, all completed inside one PushAsChunks() call, which
    // could exhaust the stack if each nested in the one before.
    ChunksRemoteDataHelper tiny{1, [this](const auto& r, auto c) { store.Pull(r, c); },
                                [this](const auto& r, auto c) { store.Push(r, c); }};
    const std::string text(50000, 'n');
    bool pushed = false;
    tiny.PushAsChunks({"App", "Big", text}, [&](const PushRemoteDataResponse& r) { pushed = r.Success; });
    EXPECT_TRUE(pushed);
    std::string pulled;
    tiny.PullAsChunks({"App", "Big"}, [&](const PullRemoteDataResponse& r) { pulled = r.Data; });
    EXPECT_EQ(pulled.size(), text.size());
}

}  // namespace
}  // namespace DevTools::RemoteData::test
