// The stored-value encoding: exact round trips and refusal of damaged bytes.
#include "platform/desktop/sqlite_store_codec.h"

#include <gtest/gtest.h>

#include <limits>

#include "store_test_support.h"

namespace glintory::platform {
namespace {

StoreValue nestedSample() {
    return StoreValue::Array{0, StoreValue::Array{StoreValue{}, true, -0.0, "七"},
                             StoreValue::Array{}, std::numeric_limits<double>::quiet_NaN(),
                             std::string("a\0b", 3)};
}

TEST(SqliteStoreCodecTest, RoundTripsNestedValuesBitForBit) {
    std::string bytes;
    encodeStoreValue(nestedSample(), bytes);
    auto decoded = decodeStoreValue(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(identical(*decoded, nestedSample())) << testing::PrintToString(*decoded);
}

TEST(SqliteStoreCodecTest, RefusesTruncatedTrailingAndUnknownBytes) {
    std::string bytes;
    encodeStoreValue(nestedSample(), bytes);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(decodeStoreValue(std::string_view(bytes).substr(0, length))) << length;
    }
    EXPECT_FALSE(decodeStoreValue(bytes + 'N'));
    EXPECT_FALSE(decodeStoreValue("X"));
    // An array claiming 2^63 entries must fail at once rather than reserve them.
    EXPECT_FALSE(decodeStoreValue(std::string("A\0\0\0\0\0\0\0\x80N", 10)));
}

}  // namespace
}  // namespace glintory::platform
