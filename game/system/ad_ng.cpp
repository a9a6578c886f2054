// The NG list's store, its fetch with a time-out, and the retries while the server is away.
#include "game/system/ad_ng.h"

#include "game/common/my_util.h"
#include "game/main.h"
#include "game/save_keys.h"
#include "game/shared_object_manager.h"
#include "game/system/web_api.h"
#include "platform/key_value_store.h"
#include "runtime/log.h"

namespace glintory::game {

// Keeps a stored list of address fragments and refreshes it from the server. The constructor opens
// the store and fetches at once; onAnswer replaces the list, while an error or time-out goes to
// onFailure, which repeats the fetch until an answer is accepted. Until then matches works with
// the entries stored before, so a failed fetch does not empty the list.
AD_NG::AD_NG(std::string domain, Main& oya) : domain_(std::move(domain)) {
    const platform::Backends& b = oya.backends();
    http_ = b.http;
    timers_ = b.timers;
    random_ = b.random;
    if (b.stores) store_ = SharedObjectManager::openNgAdStore(*b.stores);
    if (store_) list_.emplace(*store_);
    if (list_ && list_->isUnset(save_key::NG_ARRAY)) {
        list_->set(save_key::NG_ARRAY, platform::StoreValue::Array{});
        list_->flush();
    }
    fetch();
}

AD_NG::~AD_NG() {
    // The pending request and both timers call back into this object, so they are cancelled before
    // it goes.
    if (http_ && request_ != 0) http_->cancel(request_);
    if (timers_) {
        timers_->cancel(timeout_);
        timers_->cancel(retry_);
    }
}

std::vector<std::string> AD_NG::get_ng_list() const {
    return list_ ? list_->strings(save_key::NG_ARRAY) : std::vector<std::string>{};
}

bool AD_NG::matches(const std::string& url) const {
    for (const std::string& entry : get_ng_list()) {
        std::string fragment = MyUtil::trim(entry);
        // Blank entries are skipped because an empty fragment is found in any address and would
        // make them all match.
        if (!fragment.empty() && url.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void AD_NG::fetch() {
    if (!http_ || !timers_ || !random_) return;
    WebApi api;
    api.domain = domain_;
    const std::string url = api.ngListUrl(*random_);
    // A retry replaces a request still under way, so at most one answer is awaited.
    if (request_ != 0) http_->cancel(request_);
    request_ = http_->get(url, TIMEOUT_MS, [this](const platform::HttpResult& r) { onAnswer(r); });
    timers_->cancel(timeout_);
    timeout_ = timers_->once(TIMEOUT_MS, [this] {
        timeout_ = 0;
        onFailure();
    });
}

void AD_NG::onAnswer(const platform::HttpResult& result) {
    request_ = 0;
    // An error status is the server failing, not a list: its page must never become entries.
    if (!result.ok) {
        onFailure();
        return;
    }
    timers_->cancel(timeout_);
    timeout_ = 0;
    // The retry timer repeats, so a good answer has to end it.
    timers_->cancel(retry_);
    retry_ = 0;
    std::string body = MyUtil::trim(result.body);
    // An empty answer leaves the stored list untouched instead of clearing it.
    if (body.empty() || !list_) return;
    platform::StoreValue::Array entries;
    for (std::size_t from = 0;;) {
        // For "a\r\nb" the first cut is at 1, giving "a" and moving from to 3; no further break is
        // found, so the rest, "b", becomes the last entry. A body without breaks yields one entry.
        std::size_t cut = body.find("\r\n", from);
        entries.emplace_back(body.substr(from, cut == std::string::npos ? cut : cut - from));
        if (cut == std::string::npos) break;
        from = cut + 2;
    }
    list_->set(save_key::NG_ARRAY, std::move(entries));
    list_->flush();
}

void AD_NG::onFailure() {
    if (request_ != 0) http_->cancel(request_);
    request_ = 0;
    timers_->cancel(timeout_);
    timeout_ = 0;
    // Repeated failures share one repeating timer; starting another each time would multiply the
    // fetches.
    if (retry_ == 0) retry_ = timers_->every(RETRY_MS, [this] { fetch(); });
}

}  // namespace glintory::game
