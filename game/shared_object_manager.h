// The typed accessor over the save data "tarn": every game key with its arithmetic, limits,
// creation of missing keys and flushes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/lib/pro.h"
#include "game/stored_array.h"
#include "game/typed_store.h"
#include "platform/clock.h"
#include "platform/device_info.h"
#include "platform/key_value_store.h"

namespace glintory::game {

/// Index arguments are used as array indexes as they come: a character number 1..4, a talk
/// slot 1..8, a story number 1..14, a present or cleaner number 1..9, a level 1..7. An index
/// beyond an array reads as unset; writing it grows the array.
///
/// Accessors marked "creates" first write the key's first-run value when the key is unset (or
/// holds a value of the wrong kind), so that a store saved before the key existed behaves like
/// a fresh one. Whatever is not flushed here stays in memory until the store's next flush.
class SharedObjectManager {
public:
    // The limits come from the master data; money's cap belongs to the save data.
    static constexpr int MAX_CHARACTER = Pro::MAX_CHARACTER;
    static constexpr int MAX_LEVEL_COUNT = Pro::MAX_LEVEL_COUNT;
    static constexpr int MAX_DUST_LEVEL = Pro::MAX_DUST_LEVEL;
    static constexpr int MAX_CLEANING_LEVEL = Pro::MAX_CLEANING_LEVEL;
    static constexpr int MAX_HAVING_COUNT = Pro::MAX_HAVING_COUNT;
    static constexpr std::int64_t MAX_HAVE_MONEY = 9'999'999;
    static constexpr double DUST_INTERVAL = Pro::DUST_INTERVAL;  ///< milliseconds per dust level

    SharedObjectManager(platform::KeyValueStore& so, const platform::Clock& clock,
                        const platform::DeviceInfo& device);

    /// The save data, and the ad layer's separate store, from the platform's stores.
    static std::shared_ptr<platform::KeyValueStore> openSaveStore(platform::StoreProvider& stores);
    static std::shared_ptr<platform::KeyValueStore> openNgAdStore(platform::StoreProvider& stores);

    /// First-run initialisation: writes every first-run value in its fixed order, then flushes.
    void _ini();
    /// The start's first-run step. While `ini` reads 0 the first run is written as one flush:
    /// the root's keys (`ini` = 1, `op`, `ed`, `review` = 0) with everything `_ini()` writes,
    /// so that an end of the process on the way leaves either all of it or none. Otherwise
    /// every first-run key that is unset (a first run cut short by an older build) is given
    /// its first-run value, flushed. True when the whole first run was written.
    bool ensureFirstRun();
    /// Writes what waits in memory to the device (every suspend and exit does).
    void flush();

    // Keys of the root, the title, the notices and the settings: plain reads and writes, with
    // nothing created or held within limits.
    int getOp();            ///< 1 once the opening has been completed
    void setOp(int value);  ///< flushes
    int getReview();
    void setReview(int value);      ///< flushes
    int getInstall();               ///< 1 once the install beacon has been answered
    int getIsFirstLunch();          ///< 1 once the title has started once
    void markFirstLunch();          ///< writes 1 (flushed) while the key is unset
    std::int64_t getLastAppData();  ///< whole seconds; 0 when unset
    void setLastAppData(std::int64_t seconds);
    int getSoundNg();  ///< 1: music and effects muted
    void setSoundNg(int value);
    /// The remote-push registration has been made: a stored true or 1.
    bool getPushFlg();
    void setPushFlg();  ///< writes true; flushes
    bool getShowedPush();
    void setShowedPush(bool value);
    bool getIsHuman();
    void setIsHuman(bool value);

    int getSelectCharaNo();              ///< creates (1); flushes if created
    void setSelectCharaNo(int charaNo);  ///< flushes
    bool getReplay();
    void setReplay(bool value);

    std::int64_t getHaveMoney();  ///< creates
    /// Adds `value` (negative to pay), capped at MAX_HAVE_MONEY; no lower limit. Flushes.
    void calcHaveMoney(std::int64_t value);

    /// False only when reminders were switched off (`pushNg` holds false); unset counts as on.
    bool getPushEnabled();
    void setPushEnabled(bool enable);

    std::int64_t getLocalPushTime(int charaNo);             ///< creates
    void setLocalPushTime(int charaNo, std::int64_t time);  ///< creates

    bool getGotStory(int charaNo, int storyNo);              ///< creates; flushes if created
    void setGotStory(int charaNo, int storyNo, bool value);  ///< creates; flushes

    int getMeganeLevel(int charaNo);              ///< creates
    void upMeganeLevel(int charaNo);              ///< +1, at most MAX_LEVEL_COUNT; creates; flushes
    void setMeganeLevel(int charaNo, int level);  ///< at most MAX_LEVEL_COUNT; flushes
    void resetMeganeLevel(int charaNo);           ///< creates; flushes
    int getTotalMeganeLevel();  ///< levels of characters 1..4 summed; creates; flushes if created

    int getMeganeExperience(int charaNo);              ///< creates
    void setMeganeExperience(int charaNo, int value);  ///< creates; flushes

    int getMeganeEmotion(int charaNo);               ///< creates
    void setMeganeEmotion(int charaNo, int value);   ///< creates; flushes
    void calcMeganeEmotion(int charaNo, int value);  ///< at least 0; creates; flushes

    /// The talk bits of slot `charaNo` (1..8) and `level`. Creates; flushes if created.
    int getTalkCollection(int charaNo, int level);
    void setTalkCollection(int charaNo, int level, int talkBit);  ///< ORs; creates
    /// Empties slot `charaNo`, or `charaNo` + 4 when `isHuman`. Flushes.
    void resetTalkCollection(int charaNo, bool isHuman);

    void setTalkIntervalTime(double seconds);  ///< now + seconds; flushes
    double getTalkIntervalTime();              ///< seconds since the epoch; NaN when unset

    double getEmotionTime(int charaNo);  ///< creates; flushes if created
    void setEmotionTime(int charaNo);    ///< now; creates

    bool getIsHumanArray(int charaNo);

    /// Moves the lens dust's reference time so that the dust reads `level` now. Creates.
    void setMeganeDust(int charaNo, int level);
    int getMeganeDust(int charaNo);         ///< 0..MAX_DUST_LEVEL; creates; flushes if created
    double getMeganeDustTime(int charaNo);  ///< creates; flushes if created

    int getJobRank();               ///< creates; flushes
    void increaseJobRank();         ///< creates; flushes
    int getJobEx();                 ///< creates; flushes
    void increaseJobEx(int value);  ///< creates; flushes
    void resetJobEx();              ///< flushes

    bool isInterceptLevelUpTalk(int charaNo);                ///< creates; flushes if created
    int getInterceptLevelUpTalkCharaLevel(int charaNo);      ///< creates; flushes if created
    void setInterceptLevelUpTalk(int charaNo, int storyNo);  ///< creates; flushes
    void removeInterceptLevelUpTalk(int charaNo);

    int getPresentCount(int presentNo);                ///< creates; flushes if created
    void calcPresentsCount(int presentNo, int value);  ///< within 0..99; creates; flushes

    int getCommandLevel(int index);              ///< creates; flushes if created
    void upCommandLevel(int index);              ///< at most MAX_CLEANING_LEVEL; creates; flushes
    void downCommandLevel(int index);            ///< at least 0; flushes
    void setCommandLevel(int index, int value);  ///< at least 0; flushes

    int getClothDust();             ///< creates; flushes if created
    void calcClothDust(int value);  ///< at least 0; creates; flushes
    void setClothDust(int value);   ///< at least 0; creates; flushes

    int getCleaners(int no);               ///< creates; flushes if created
    void calcCleaners(int no, int value);  ///< within 0..99; creates; flushes

    /// Starts a wash of item `washNo` ending `seconds` from now. Flushes.
    void setWashingStartSec(double seconds, int washNo);
    /// Milliseconds until the wash ends, never below 0. Creates; flushes if created.
    double getWashingReminderTime();
    bool isWashing();
    double getWashingNumber();
    void finishWashing();

    /// The stored order of the remaining room talks (a handle, not a copy). Creates; flushes
    /// if created.
    StoredArray getRandomArray();
    void setRandomArray(const std::vector<int>& value);

    int getCleaningCount();             ///< creates
    void calcCleaningCount(int value);  ///< creates; flushes
    void resetCleaningCount();          ///< flushes

    /// The stored flags of the presents standing in the room (a handle, not a copy). Creates;
    /// flushes if created.
    StoredArray getPresentIcons();
    void setPresentIcon(int itemNo, int priceNo);  ///< entry priceNo = itemNo; creates; flushes
    void resetPresentIcons();                      ///< flushes

    bool getNewStory();
    void setNewStory(bool value);
    /// An award has been saved and its meter animation has not finished yet.
    bool getLevelUpIntercept();
    void setLevelUpIntercept(bool value);  ///< flushes when clearing (setting waits for the award)

    double getEventCount();                  ///< creates; flushes if created
    void setEventCount(double value);        ///< flushes
    double getEventRemoveCount();            ///< creates; flushes if created
    void setEventRemoveCount(double value);  ///< flushes

    std::string getEventStatus();                   ///< unset becomes "noEvent", flushed
    void setEventStatus(const std::string& value);  ///< flushes
    int getEventNo();                               ///< unset becomes 1, flushed
    void setEventNo(int value);                     ///< flushes

    int getTutorial();
    void finishTutorial();

private:
    /// Writes the key's first-run value when the key does not hold a value of its kind;
    /// true when it did.
    bool create(std::string_view key);
    void createAndFlush(std::string_view key);
    /// Writes the first-run value of every first-run key that is unset; the number written.
    int completeFirstRun();
    bool iosDevice() const;
    double now() const;
    int readInt(std::string_view key, TypedStore::Path path = {}) const;
    void writeEntry(std::string_view key, int index, platform::StoreValue value);

    TypedStore store_;
    const platform::Clock& clock_;
    const platform::DeviceInfo& device_;
};

}  // namespace glintory::game
