#pragma once
// The key-value preference store: 32-bit integers and texts by key. Values live in memory;
// the engine writes them to one file in the data folder atomically at scene changes, on
// quit, and at most once a second while changed. A file that is no store reads as empty;
// an unreadable line is skipped with a log line naming it, and every good line is kept.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The store's text as read: `recognised` false when it is no store at all.
struct PreferenceText {
    bool recognised = false;
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> strings;
    std::vector<int> badLines; // 1-based line numbers that were skipped
};
PreferenceText parsePreferences(std::string_view text);
// The text the store writes for these values.
std::string preferenceText(const std::map<std::string, std::int32_t>& ints,
                           const std::map<std::string, std::string>& strings);

class Preferences {
public:
    explicit Preferences(std::string filePath);

    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void setInt(const std::string& key, std::int32_t value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;

    bool dirty() const { return dirty_; }
    bool save();                 // writes now if changed; false when the write failed
    void tick(double nowSeconds); // saves when changed and a second has passed since the last write

private:
    void load();
    std::string path_;
    std::map<std::string, std::int32_t> ints_;
    std::map<std::string, std::string> strings_;
    bool dirty_ = false;
    bool partlyRead_ = false; // a ".corrupt" copy waits for the next successful save
    double lastSave_ = -1e9;
};

} // namespace tessera
