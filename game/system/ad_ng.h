// The NG list: fragments of link addresses that stay inside an ad slot, fetched once per run
// from the API server and kept in a store of their own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/typed_store.h"
#include "platform/http_client.h"
#include "platform/timers.h"

namespace glintory::platform {
class KeyValueStore;
class RandomSource;
}  // namespace glintory::platform

namespace glintory::game {

class Main;

/// The list lives in its own store (NG_AD_STORE_NAME) under `ngArray` and is replaced only by a
/// non-empty answer. A request that fails or does not answer within 10 seconds is abandoned,
/// and the list is asked for every 15 seconds until an answer arrives.
class AD_NG {
public:
    static constexpr int TIMEOUT_MS = 10000;
    static constexpr int RETRY_MS = 15000;

    /// Opens the store (writing an empty list when it has none) and fetches at once.
    AD_NG(std::string domain, Main& oya);
    ~AD_NG();
    AD_NG(const AD_NG&) = delete;
    AD_NG& operator=(const AD_NG&) = delete;

    /// The stored list; empty when there is none.
    std::vector<std::string> get_ng_list() const;
    /// Whether `url` contains an entry of the list (entries trimmed of spaces, CR and LF; empty
    /// entries never match).
    bool matches(const std::string& url) const;

private:
    void fetch();
    void onAnswer(const platform::HttpResult& result);
    void onFailure();

    std::string domain_;
    std::shared_ptr<platform::KeyValueStore> store_;
    std::optional<TypedStore> list_;  ///< over store_
    platform::HttpClient* http_ = nullptr;
    platform::Timers* timers_ = nullptr;
    platform::RandomSource* random_ = nullptr;
    platform::HttpRequestId request_ = 0;
    platform::TimerId timeout_ = 0;
    platform::TimerId retry_ = 0;
};

}  // namespace glintory::game
