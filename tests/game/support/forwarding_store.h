// Store doubles over the sim stores: a store that forwards to another, and a provider that
// hands out one such double per store, so a test can watch or refuse what the game does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_value_store.h"

namespace glintory::test {

class ForwardingStore : public platform::KeyValueStore {
public:
    explicit ForwardingStore(std::shared_ptr<platform::KeyValueStore> inner)
        : inner_(std::move(inner)) {}
    const std::string& name() const override { return inner_->name(); }
    std::optional<platform::StoreValue> get(const std::string& key) const override {
        return inner_->get(key);
    }
    void set(const std::string& key, platform::StoreValue value) override {
        inner_->set(key, std::move(value));
    }
    void remove(const std::string& key) override { inner_->remove(key); }
    std::vector<std::string> keys() const override { return inner_->keys(); }
    bool flush() override { return inner_->flush(); }
    bool hasPendingChanges() const override { return inner_->hasPendingChanges(); }

protected:
    std::shared_ptr<platform::KeyValueStore> inner_;
};

/// Wraps every store `inner` opens with `wrap`, once per store (a store opened again after the
/// provider's restart is a new store and is wrapped anew).
class WrappingStores : public platform::StoreProvider {
public:
    using Wrap = std::function<std::shared_ptr<platform::KeyValueStore>(
        std::shared_ptr<platform::KeyValueStore>)>;
    WrappingStores(platform::StoreProvider& inner, Wrap wrap)
        : inner_(inner), wrap_(std::move(wrap)) {}
    std::shared_ptr<platform::KeyValueStore> open(const std::string& name) override {
        auto store = inner_.open(name);
        auto& wrapped = wrapped_[store.get()];
        if (!wrapped) wrapped = wrap_(store);
        return wrapped;
    }

private:
    platform::StoreProvider& inner_;
    Wrap wrap_;
    std::map<platform::KeyValueStore*, std::shared_ptr<platform::KeyValueStore>> wrapped_;
};

}  // namespace glintory::test
