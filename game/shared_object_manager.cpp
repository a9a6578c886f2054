// The typed accessor over the save data "tarn": every game key with its arithmetic, limits,
// creation of missing keys and flushes.
#include "game/shared_object_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/first_run_values.h"
#include "game/save_keys.h"

namespace glintory::game {

using platform::StoreValue;
namespace key = save_key;

namespace {

// Talk slots 1..4 belong to the characters themselves and 5..8 to their human form, so character 2
// as a human uses slot 2 + 4 = 6.
constexpr int HUMAN_SLOT_OFFSET = 4;
// This gives indexes 0..6. Level 7 therefore reads as unset after a reset, until setTalkCollection
// writes it and grows the array.
constexpr int TALK_LEVELS_AFTER_RESET = 7;
constexpr int PRESENT_ICON_ENTRIES = 10;

/// a + b within [low, high], without overflowing on the way.
std::int64_t addClamped(std::int64_t a, std::int64_t b, std::int64_t low, std::int64_t high) {
    std::int64_t sum = 0;
    // An int64 sum can overflow only when both terms have the same sign, so the sign of b alone
    // tells which limit was passed. With a at the int64 maximum and b = 1 the result is `high`.
    if (__builtin_add_overflow(a, b, &sum)) sum = b > 0 ? high : low;
    return std::clamp(sum, low, high);
}

// The int limits are held as int64 so that they can go straight into std::clamp and addClamped,
// which need arguments of one type.
constexpr std::int64_t INT_LOW = std::numeric_limits<int>::min();
constexpr std::int64_t INT_HIGH = std::numeric_limits<int>::max();

// Names the kind that create() demands of a stored value, taken from the key's first-run value.
// Whatever is not an array, boolean, string or real counts as an integer.
SaveKind kindOf(const StoreValue& value) {
    if (value.isArray()) return SaveKind::Array;
    if (value.isBool()) return SaveKind::Boolean;
    if (value.isString()) return SaveKind::String;
    if (value.isReal()) return SaveKind::Real;
    return SaveKind::Integer;
}

}  // namespace

// The clock and the device info are kept as references, so both must outlive this object. Most
// counters below follow one pattern: create() makes sure of a starting value, the old value is
// read and limited, the new one is written, and a single flush ends the step. Setters without a
// flush leave their change in memory for a later one.
SharedObjectManager::SharedObjectManager(platform::KeyValueStore& so, const platform::Clock& clock,
                                         const platform::DeviceInfo& device)
    : store_(so), clock_(clock), device_(device) {
}

std::shared_ptr<platform::KeyValueStore> SharedObjectManager::openSaveStore(
    platform::StoreProvider& stores) {
    return stores.open(std::string(SAVE_STORE_NAME));
}

std::shared_ptr<platform::KeyValueStore> SharedObjectManager::openNgAdStore(
    platform::StoreProvider& stores) {
    return stores.open(std::string(NG_AD_STORE_NAME));
}

// ---- plumbing

bool SharedObjectManager::create(std::string_view k) {
    const StoreValue* initial = firstRunValue(k);
    // A key without a first-run value is left alone. Otherwise only the kind is compared: a stored
    // value of the right kind is kept whatever it holds, and one of another kind is replaced by
    // the first-run value.
    if (!initial || store_.holds(k, kindOf(*initial))) return false;
    store_.set(k, *initial);
    return true;
}

// Flushes only when create() really wrote something, so repeated reads of an existing key cause no
// write to the device.
void SharedObjectManager::createAndFlush(std::string_view k) {
    if (create(k)) flush();
}

void SharedObjectManager::flush() {
    store_.flush();
}

double SharedObjectManager::now() const {
    // Times are kept as doubles in milliseconds. A double holds whole numbers exactly up to 2^53,
    // far above today's epoch milliseconds, so the conversion loses nothing.
    return static_cast<double>(clock_.epochMillis());
}

int SharedObjectManager::readInt(std::string_view k, TypedStore::Path path) const {
    // Limits the 64-bit value before narrowing it: a stored 3,000,000,000 reads as 2,147,483,647
    // instead of wrapping to a negative number.
    return static_cast<int>(std::clamp(store_.integer(k, path), INT_LOW, INT_HIGH));
}

// Sets one entry of a one-level array key and does not flush; a caller that needs the change on
// the device must flush afterwards.
void SharedObjectManager::writeEntry(std::string_view k, int index, StoreValue value) {
    // An array key missing from the store is given its first-run entries before one is set.
    create(k);
    store_.setAt(k, {index}, std::move(value));
}

// ---- character, replay, money, reminders

int SharedObjectManager::getSelectCharaNo() {
    createAndFlush(key::SELECT_CHARA_NO);
    return readInt(key::SELECT_CHARA_NO);
}

void SharedObjectManager::setSelectCharaNo(int charaNo) {
    store_.set(key::SELECT_CHARA_NO, charaNo);
    flush();
}

bool SharedObjectManager::getReplay() {
    return store_.boolean(key::IS_REPLAY);
}

void SharedObjectManager::setReplay(bool value) {
    store_.set(key::IS_REPLAY, value);
}

std::int64_t SharedObjectManager::getHaveMoney() {
    create(key::HAVE_MONEY);
    return store_.integer(key::HAVE_MONEY);
}

// Works in 64 bits from the stored value, not through readInt. 9,999,990 plus 50 is held at
// 9,999,999, while a payment larger than the balance leaves it negative, so a caller that wants no
// debt has to compare with getHaveMoney first.
void SharedObjectManager::calcHaveMoney(std::int64_t value) {
    create(key::HAVE_MONEY);
    const std::int64_t low = std::numeric_limits<std::int64_t>::min();
    store_.set(key::HAVE_MONEY,
               addClamped(store_.integer(key::HAVE_MONEY), value, low, MAX_HAVE_MONEY));
    flush();
}

bool SharedObjectManager::getPushEnabled() {
    // Only a stored false turns reminders off: unset counts as on, as does a value of another kind.
    return store_.holds(key::PUSH_NG, SaveKind::Boolean) ? store_.boolean(key::PUSH_NG) : true;
}

void SharedObjectManager::setPushEnabled(bool enable) {
    store_.set(key::PUSH_NG, enable);
}

std::int64_t SharedObjectManager::getLocalPushTime(int charaNo) {
    create(key::LOCAL_PUSH_TIME);
    return store_.integer(key::LOCAL_PUSH_TIME, {charaNo});
}

void SharedObjectManager::setLocalPushTime(int charaNo, std::int64_t time) {
    writeEntry(key::LOCAL_PUSH_TIME, charaNo, time);
}

// ---- stories and levels

bool SharedObjectManager::getGotStory(int charaNo, int storyNo) {
    createAndFlush(key::GOT_STORY);
    return store_.boolean(key::GOT_STORY, {charaNo, storyNo});
}

void SharedObjectManager::setGotStory(int charaNo, int storyNo, bool value) {
    create(key::GOT_STORY);
    // writeEntry takes a single index, so this two-level entry is set directly, which is why
    // create() has to be called here first.
    store_.setAt(key::GOT_STORY, {charaNo, storyNo}, value);
    flush();
}

int SharedObjectManager::getMeganeLevel(int charaNo) {
    create(key::MEGANE_LEVEL);
    return readInt(key::MEGANE_LEVEL, {charaNo});
}

void SharedObjectManager::upMeganeLevel(int charaNo) {
    create(key::MEGANE_LEVEL);
    std::int64_t level = readInt(key::MEGANE_LEVEL, {charaNo});
    // The level is held as int64 so that the + 1 cannot overflow even if the stored value reads as
    // the largest int. At MAX_LEVEL_COUNT the level stays where it is.
    writeEntry(key::MEGANE_LEVEL, charaNo, std::min<std::int64_t>(level + 1, MAX_LEVEL_COUNT));
    flush();
}

void SharedObjectManager::setMeganeLevel(int charaNo, int level) {
    writeEntry(key::MEGANE_LEVEL, charaNo, std::min(level, MAX_LEVEL_COUNT));
    flush();
}

void SharedObjectManager::resetMeganeLevel(int charaNo) {
    writeEntry(key::MEGANE_LEVEL, charaNo, 0);
    flush();
}

int SharedObjectManager::getTotalMeganeLevel() {
    createAndFlush(key::MEGANE_LEVEL);
    // Four entries may each read as high as the int maximum, so they are summed in 64 bits and
    // limited only at the end. Index 0 is skipped because characters count from 1.
    std::int64_t total = 0;
    for (int charaNo = 1; charaNo <= MAX_CHARACTER; ++charaNo)
        total += readInt(key::MEGANE_LEVEL, {charaNo});
    return static_cast<int>(std::clamp(total, INT_LOW, INT_HIGH));
}

int SharedObjectManager::getMeganeExperience(int charaNo) {
    create(key::MEGANE_EXPERIENCE);
    return readInt(key::MEGANE_EXPERIENCE, {charaNo});
}

void SharedObjectManager::setMeganeExperience(int charaNo, int value) {
    writeEntry(key::MEGANE_EXPERIENCE, charaNo, value);
    flush();
}

// ---- mood and times

int SharedObjectManager::getMeganeEmotion(int charaNo) {
    create(key::MEGANE_EMOTION);
    return readInt(key::MEGANE_EMOTION, {charaNo});
}

void SharedObjectManager::setMeganeEmotion(int charaNo, int value) {
    writeEntry(key::MEGANE_EMOTION, charaNo, value);
    flush();
}

void SharedObjectManager::calcMeganeEmotion(int charaNo, int value) {
    create(key::MEGANE_EMOTION);
    // A drop below zero stops at 0: mood 3 with value -5 gives 0. setMeganeEmotion applies no such
    // limit.
    std::int64_t mood = addClamped(readInt(key::MEGANE_EMOTION, {charaNo}), value, 0, INT_HIGH);
    writeEntry(key::MEGANE_EMOTION, charaNo, mood);
    flush();
}

double SharedObjectManager::getEmotionTime(int charaNo) {
    createAndFlush(key::EMOTION_TIME);
    return store_.real(key::EMOTION_TIME, {charaNo});
}

void SharedObjectManager::setEmotionTime(int charaNo) {
    writeEntry(key::EMOTION_TIME, charaNo, now());
}

bool SharedObjectManager::getIsHumanArray(int charaNo) {
    return store_.boolean(key::IS_HUMAN_ARRAY, {charaNo});
}

void SharedObjectManager::setMeganeDust(int charaNo, int level) {
    // No dust level is stored, only the time of the last cleaning, which is moved back here. Level
    // 2 stores now minus two intervals, which getMeganeDust reads back as 2; level 0 means cleaned
    // just now. The change is not flushed here.
    writeEntry(key::MEGANE_LAST_CLEANING_TIME, charaNo, now() - DUST_INTERVAL * level);
}

int SharedObjectManager::getMeganeDust(int charaNo) {
    createAndFlush(key::MEGANE_LAST_CLEANING_TIME);
    double since = now() - store_.real(key::MEGANE_LAST_CLEANING_TIME, {charaNo});
    // Only full intervals count: 2.7 intervals since the last cleaning give level 2.
    double level = std::floor(since / DUST_INTERVAL);
    // Also covers a reference time in the future, as after the device clock was set back, where
    // the level comes out negative.
    if (!(level > 0)) return 0;  // also an unreadable reference time (NaN)
    // The limit is tested on the double, before the cast, because converting a double too large
    // for int is undefined behaviour. A very old reference time makes such values possible.
    return level > MAX_DUST_LEVEL ? MAX_DUST_LEVEL : static_cast<int>(level);
}

double SharedObjectManager::getMeganeDustTime(int charaNo) {
    createAndFlush(key::MEGANE_LAST_CLEANING_TIME);
    return store_.real(key::MEGANE_LAST_CLEANING_TIME, {charaNo});
}

// ---- room talks

int SharedObjectManager::getTalkCollection(int charaNo, int level) {
    createAndFlush(key::TALK_COLLECTION);
    return readInt(key::TALK_COLLECTION, {charaNo, level});
}

void SharedObjectManager::setTalkCollection(int charaNo, int level, int talkBit) {
    create(key::TALK_COLLECTION);
    // talkBit is a mask, not a talk number: stored bits 5 with talkBit 2 become 7. Setting a bit
    // that is already set changes nothing. The write waits for a later flush.
    std::int64_t bits = store_.integer(key::TALK_COLLECTION, {charaNo, level}) | talkBit;
    store_.setAt(key::TALK_COLLECTION, {charaNo, level}, bits);
}

void SharedObjectManager::resetTalkCollection(int charaNo, bool isHuman) {
    int slot = isHuman ? charaNo + HUMAN_SLOT_OFFSET : charaNo;
    writeEntry(key::TALK_COLLECTION, slot, StoreValue::Array(TALK_LEVELS_AFTER_RESET));
    flush();
}

void SharedObjectManager::setTalkIntervalTime(double seconds) {
    // Stores the end of the interval, not its length. With the clock at 1,000,000 ms, 30 seconds
    // store 1,030,000, which getTalkIntervalTime returns as 1030 seconds.
    store_.set(key::TALK_INTERVAL, now() + seconds * 1000);
    flush();
}

double SharedObjectManager::getTalkIntervalTime() {
    // An unset key gives NaN, and every ordering comparison with NaN is false, so callers must
    // choose the direction of their test with that in mind.
    return store_.real(key::TALK_INTERVAL) / 1000;
}

// ---- part-time job

int SharedObjectManager::getJobRank() {
    create(key::JOB_RANK);
    int rank = readInt(key::JOB_RANK);
    // Flushes on every call, even when nothing was created, so this read also sends any other
    // waiting changes to the device. getJobEx does the same.
    flush();
    return rank;
}

void SharedObjectManager::increaseJobRank() {
    create(key::JOB_RANK);
    store_.set(key::JOB_RANK, addClamped(store_.integer(key::JOB_RANK), 1, INT_LOW, INT_HIGH));
    flush();
}

int SharedObjectManager::getJobEx() {
    create(key::JOB_EX);
    int shifts = readInt(key::JOB_EX);
    flush();
    return shifts;
}

void SharedObjectManager::increaseJobEx(int value) {
    create(key::JOB_EX);
    store_.set(key::JOB_EX, addClamped(store_.integer(key::JOB_EX), value, INT_LOW, INT_HIGH));
    flush();
}

void SharedObjectManager::resetJobEx() {
    store_.set(key::JOB_EX, 0);
    flush();
}

// ---- pending chapters

bool SharedObjectManager::isInterceptLevelUpTalk(int charaNo) {
    // The entry holds the number of the pending story, and 0 means that none is pending;
    // removeInterceptLevelUpTalk writes that 0.
    return getInterceptLevelUpTalkCharaLevel(charaNo) > 0;
}

int SharedObjectManager::getInterceptLevelUpTalkCharaLevel(int charaNo) {
    createAndFlush(key::INTERCEPT_LEVEL_UP);
    return readInt(key::INTERCEPT_LEVEL_UP, {charaNo});
}

void SharedObjectManager::setInterceptLevelUpTalk(int charaNo, int storyNo) {
    writeEntry(key::INTERCEPT_LEVEL_UP, charaNo, storyNo);
    flush();
}

void SharedObjectManager::removeInterceptLevelUpTalk(int charaNo) {
    // Not flushed here: the cleared entry waits in memory for the next flush.
    writeEntry(key::INTERCEPT_LEVEL_UP, charaNo, 0);
}

// ---- stocks, command levels, cloth

int SharedObjectManager::getPresentCount(int presentNo) {
    createAndFlush(key::PRESENTS_COUNT);
    return readInt(key::PRESENTS_COUNT, {presentNo});
}

void SharedObjectManager::calcPresentsCount(int presentNo, int value) {
    create(key::PRESENTS_COUNT);
    std::int64_t stock = readInt(key::PRESENTS_COUNT, {presentNo});
    // What goes beyond either limit is dropped without notice: 98 plus 5 gives 99, and 2 minus 3
    // gives 0. A caller that spends stock has to check getPresentCount beforehand.
    writeEntry(key::PRESENTS_COUNT, presentNo, addClamped(stock, value, 0, MAX_HAVING_COUNT));
    flush();
}

int SharedObjectManager::getCommandLevel(int index) {
    createAndFlush(key::COMMAND_LEVEL);
    return readInt(key::COMMAND_LEVEL, {index});
}

void SharedObjectManager::upCommandLevel(int index) {
    create(key::COMMAND_LEVEL);
    std::int64_t level = readInt(key::COMMAND_LEVEL, {index});
    // setCommandLevel has no upper limit, so an entry may already stand above MAX_CLEANING_LEVEL;
    // this step then brings it down to that limit.
    writeEntry(key::COMMAND_LEVEL, index, std::min<std::int64_t>(level + 1, MAX_CLEANING_LEVEL));
    flush();
}

void SharedObjectManager::downCommandLevel(int index) {
    create(key::COMMAND_LEVEL);
    std::int64_t level = readInt(key::COMMAND_LEVEL, {index});
    writeEntry(key::COMMAND_LEVEL, index, std::max<std::int64_t>(level - 1, 0));
    flush();
}

void SharedObjectManager::setCommandLevel(int index, int value) {
    writeEntry(key::COMMAND_LEVEL, index, std::max(value, 0));
    flush();
}

int SharedObjectManager::getClothDust() {
    createAndFlush(key::CLOTH_DUST);
    return readInt(key::CLOTH_DUST);
}

void SharedObjectManager::calcClothDust(int value) {
    create(key::CLOTH_DUST);
    store_.set(key::CLOTH_DUST, addClamped(readInt(key::CLOTH_DUST), value, 0, INT_HIGH));
    flush();
}

void SharedObjectManager::setClothDust(int value) {
    // Replaces the whole value without reading the old one, so no create() is needed first.
    store_.set(key::CLOTH_DUST, std::max(value, 0));
    flush();
}

int SharedObjectManager::getCleaners(int no) {
    createAndFlush(key::CLEANERS);
    return readInt(key::CLEANERS, {no});
}

void SharedObjectManager::calcCleaners(int no, int value) {
    create(key::CLEANERS);
    std::int64_t stock = readInt(key::CLEANERS, {no});
    writeEntry(key::CLEANERS, no, addClamped(stock, value, 0, MAX_HAVING_COUNT));
    flush();
}

// ---- washing

void SharedObjectManager::setWashingStartSec(double seconds, int washNo) {
    // The end time in milliseconds, the item and the running flag are all set before the one
    // flush, so no flush falls between them and leaves a wash half described.
    store_.set(key::WASHING_TIME, now() + seconds * 1000);
    store_.set(key::WASH_NUMBER, washNo);
    store_.set(key::IS_WASHING, true);
    flush();
}

double SharedObjectManager::getWashingReminderTime() {
    createAndFlush(key::WASHING_TIME);
    // The remaining time is worked out from the stored end on each call. Reaching 0 does not clear
    // the washing flag; that takes finishWashing.
    double left = store_.real(key::WASHING_TIME) - now();
    return left < 0 ? 0 : left;
}

bool SharedObjectManager::isWashing() {
    return store_.boolean(key::IS_WASHING);
}

double SharedObjectManager::getWashingNumber() {
    return store_.real(key::WASH_NUMBER);
}

void SharedObjectManager::finishWashing() {
    store_.set(key::IS_WASHING, false);
    // An end time of 0 lies far in the past, so getWashingReminderTime then gives 0. The item
    // number stays stored, and neither write is flushed here.
    store_.set(key::WASHING_TIME, 0.0);
}

// ---- talk order, counter, presents in the room

StoredArray SharedObjectManager::getRandomArray() {
    // Makes sure that the stored array exists before a handle to it is given out.
    createAndFlush(key::RANDOM_ARRAY);
    return StoredArray(store_, key::RANDOM_ARRAY);
}

void SharedObjectManager::setRandomArray(const std::vector<int>& value) {
    store_.set(key::RANDOM_ARRAY, StoreValue::Array(value.begin(), value.end()));
}

int SharedObjectManager::getCleaningCount() {
    create(key::CLEANING_COUNT);
    return readInt(key::CLEANING_COUNT);
}

void SharedObjectManager::calcCleaningCount(int value) {
    create(key::CLEANING_COUNT);
    store_.set(key::CLEANING_COUNT,
               addClamped(readInt(key::CLEANING_COUNT), value, INT_LOW, INT_HIGH));
    flush();
}

void SharedObjectManager::resetCleaningCount() {
    store_.set(key::CLEANING_COUNT, 0);
    flush();
}

StoredArray SharedObjectManager::getPresentIcons() {
    createAndFlush(key::PRESENT_ICONS);
    return StoredArray(store_, key::PRESENT_ICONS);
}

// The second argument is the index and the first is the value: setPresentIcon(3, 5) sets entry 5
// to 3. Both are ints, so the compiler does not notice swapped arguments.
void SharedObjectManager::setPresentIcon(int itemNo, int priceNo) {
    writeEntry(key::PRESENT_ICONS, priceNo, itemNo);
    flush();
}

void SharedObjectManager::resetPresentIcons() {
    // Writes a fresh array of integer zeros for indexes 0..9, which also drops any entries that an
    // earlier write added beyond them.
    store_.set(key::PRESENT_ICONS, StoreValue::Array(PRESENT_ICON_ENTRIES, StoreValue{0}));
    flush();
}

// ---- back-story popup, room events, tutorial

bool SharedObjectManager::getNewStory() {
    return store_.boolean(key::NEW_STORY);
}

void SharedObjectManager::setNewStory(bool value) {
    store_.set(key::NEW_STORY, value);
}

bool SharedObjectManager::getLevelUpIntercept() {
    return store_.boolean(key::IS_LEVEL_UP_INTERCEPT);
}

void SharedObjectManager::setLevelUpIntercept(bool value) {
    store_.set(key::IS_LEVEL_UP_INTERCEPT, value);
    // A true stays in memory and reaches the device with the next flush, so it must be set before
    // the award's own flushing writes to be saved along with them.
    if (!value) flush();
}

// Holds a time in seconds, not a number of events. It is stored exactly as the caller gives it,
// unlike the times in milliseconds that this class derives from now().
double SharedObjectManager::getEventCount() {
    createAndFlush(key::EVENT_COUNT);
    return store_.real(key::EVENT_COUNT);
}

void SharedObjectManager::setEventCount(double value) {
    store_.set(key::EVENT_COUNT, value);
    flush();
}

double SharedObjectManager::getEventRemoveCount() {
    createAndFlush(key::EVENT_REMOVE_COUNT);
    return store_.real(key::EVENT_REMOVE_COUNT);
}

void SharedObjectManager::setEventRemoveCount(double value) {
    store_.set(key::EVENT_REMOVE_COUNT, value);
    flush();
}

std::string SharedObjectManager::getEventStatus() {
    // The default is written here, not through create(), so it does not depend on a first-run
    // value for this key. A stored value that is not a string is replaced as well.
    if (!store_.holds(key::EVENT_STATUS, SaveKind::String)) {
        store_.set(key::EVENT_STATUS, "noEvent");
        flush();
    }
    return store_.string(key::EVENT_STATUS);
}

void SharedObjectManager::setEventStatus(const std::string& value) {
    store_.set(key::EVENT_STATUS, value);
    flush();
}

int SharedObjectManager::getEventNo() {
    // Same scheme as getEventStatus: a missing or non-integer value becomes 1 and is flushed, so
    // the caller gets a usable number on the first read.
    if (!store_.holds(key::EVENT_NO, SaveKind::Integer)) {
        store_.set(key::EVENT_NO, 1);
        flush();
    }
    return readInt(key::EVENT_NO);
}

void SharedObjectManager::setEventNo(int value) {
    store_.set(key::EVENT_NO, value);
    flush();
}

int SharedObjectManager::getTutorial() {
    return readInt(key::TUTORIAL);
}

void SharedObjectManager::finishTutorial() {
    // Changes memory only; the finished state reaches the device with the next flush.
    store_.set(key::TUTORIAL, 1);
}

}  // namespace glintory::game
