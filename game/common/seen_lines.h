// The lines the player has been shown, in every chapter, date, room talk and dream, across
// play-throughs: a store of its own beside the save data, which a new game never touches.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::platform {
class KeyValueStore;
}

namespace glintory::game {

/// One key per talk array, named by the array's fingerprint (TalkArrayPlayer), whose value lists
/// the places of the rows shown as ranges: "1-25,27,30-41".
class SeenLines {
public:
    static constexpr std::string_view STORE_NAME = "seen";

    explicit SeenLines(std::shared_ptr<platform::KeyValueStore> store);

    bool isSeen(const std::string& array, std::size_t row) const;
    void markSeen(const std::string& array, std::size_t row);
    /// Writes the rows marked since the last flush; false when the medium refused (they stay).
    bool flush();

    /// "1-3,5" for rows 1, 2, 3 and 5; and back. Parts that are not a row or a range of rows
    /// are left out (a hand-edited store loses only those).
    static std::string encodeRows(const std::vector<bool>& rows);
    static std::vector<bool> decodeRows(std::string_view text);

private:
    const std::vector<bool>& rowsOf(const std::string& array) const;
    std::shared_ptr<platform::KeyValueStore> store_;
    mutable std::map<std::string, std::vector<bool>, std::less<>> cache_;
};

}  // namespace glintory::game
