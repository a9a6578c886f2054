// The save data's first run, and the keys that the root, the title, the notices and the
// settings keep outside the game's own accessors.
#include <set>

#include "game/first_run_values.h"
#include "game/save_keys.h"
#include "game/shared_object_manager.h"
#include "runtime/log.h"

namespace glintory::game {

namespace key = save_key;

// ---- first run

bool SharedObjectManager::iosDevice() const {
    return device_.facts().manufacturer.find("iOS") != std::string::npos;
}

void SharedObjectManager::_ini() {
    for (auto& write : firstRunWrites(iosDevice()))
        store_.set(write.key, std::move(write.value));
    flush();
}

bool SharedObjectManager::ensureFirstRun() {
    // Only a marker that says "not yet" starts the first run (which resets every game key); a
    // marker of another kind belongs to a store that has been played, and is completed instead.
    bool pending = store_.isUnset(key::INI) ||
                   (store_.holds(key::INI, SaveKind::Integer) && store_.integer(key::INI) == 0);
    if (pending) {
        for (auto& write : rootFirstRunWrites())
            store_.set(write.key, std::move(write.value));
        _ini();  // its flush saves the root's keys with the game keys
        return true;
    }
    if (int completed = completeFirstRun(); completed > 0) {
        rt::logWarning("save data: the first run had not been finished; " +
                       std::to_string(completed) + " keys were given their first-run values");
        flush();
    }
    return false;
}

int SharedObjectManager::completeFirstRun() {
    std::vector<FirstRunWrite> writes = rootFirstRunWrites();
    for (auto& write : firstRunWrites(iosDevice()))
        writes.push_back(std::move(write));
    // From the last write back, so that a key written twice gets the value the first run leaves.
    std::set<std::string_view> seen;
    int completed = 0;
    for (auto write = writes.rbegin(); write != writes.rend(); ++write) {
        if (!seen.insert(write->key).second || !store_.isUnset(write->key)) continue;
        store_.set(write->key, std::move(write->value));
        ++completed;
    }
    return completed;
}

// ---- keys kept directly by the root, the title, the notices and the settings

int SharedObjectManager::getOp() {
    return readInt(key::OP);
}

void SharedObjectManager::setOp(int value) {
    store_.set(key::OP, value);
    flush();
}

int SharedObjectManager::getReview() {
    return readInt(key::REVIEW);
}

void SharedObjectManager::setReview(int value) {
    store_.set(key::REVIEW, value);
    flush();
}

int SharedObjectManager::getInstall() {
    return readInt(key::INSTALL);
}

int SharedObjectManager::getIsFirstLunch() {
    return readInt(key::IS_FIRST_LUNCH);
}

void SharedObjectManager::markFirstLunch() {
    if (!store_.isUnset(key::IS_FIRST_LUNCH)) return;
    store_.set(key::IS_FIRST_LUNCH, 1);
    flush();
}

std::int64_t SharedObjectManager::getLastAppData() {
    return store_.integer(key::LAST_APP_DATA);
}

void SharedObjectManager::setLastAppData(std::int64_t seconds) {
    store_.set(key::LAST_APP_DATA, seconds);
}

int SharedObjectManager::getSoundNg() {
    return readInt(key::SOUND_NG);
}

void SharedObjectManager::setSoundNg(int value) {
    store_.set(key::SOUND_NG, value);
}

bool SharedObjectManager::getPushFlg() {
    return store_.flag(key::PUSH_FLG);
}

void SharedObjectManager::setPushFlg() {
    store_.set(key::PUSH_FLG, true);
    flush();
}

bool SharedObjectManager::getShowedPush() {
    return store_.boolean(key::SHOWED_PUSH);
}

void SharedObjectManager::setShowedPush(bool value) {
    store_.set(key::SHOWED_PUSH, value);
}

bool SharedObjectManager::getIsHuman() {
    return store_.boolean(key::IS_HUMAN);
}

void SharedObjectManager::setIsHuman(bool value) {
    store_.set(key::IS_HUMAN, value);
}

}  // namespace glintory::game
