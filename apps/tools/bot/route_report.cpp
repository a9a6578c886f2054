// The route report.
#include "apps/tools/bot/route_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace glintory::bot {

namespace {

// Turns a filled RouteReport into a verdict and two renderings, a JSON document and a short text.
// Both renderings work out the verdict afresh from the fields, so they agree only if the report is
// no longer changed between them. Level names and durations are formatted by the private helpers
// at the top.
const char* levelName(rt::LogLevel level) {
    switch (level) {
        case rt::LogLevel::Error:
            return "error";
        case rt::LogLevel::Warning:
            return "warning";
        case rt::LogLevel::Info:
            break;
    }
    return "info";
}

// Shows the two largest units and drops the rest without rounding: 3,725,000 ms is 3725 s and
// gives "1h 02m", 125,900 ms gives "2m 05s".
std::string duration(std::int64_t ms) {
    std::int64_t s = ms / 1000;
    char out[48];
    if (s >= 3600)
        std::snprintf(out, sizeof out, "%lldh %02lldm", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60));
    else
        std::snprintf(out, sizeof out, "%lldm %02llds", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
    return out;
}

}  // namespace

std::string routeName(int girl, bool human) {
    return std::to_string(girl) + (human ? "/human" : "/glasses");
}

bool RouteReport::passed() const {
    // One fault or problem fails the route, even if every chapter was played through.
    if (!endingReached || !faults.empty() || !problems.empty()) return false;
    for (const ChapterSeen& c : chapters)
        if (!c.finished || c.shown < c.lines) return false;
    // The loop above passes an empty list, so the count makes sure that a report without its seven
    // chapters cannot pass.
    return chapters.size() == 7;
}

std::string RouteReport::json() const {
    using nlohmann::ordered_json;
    // The ordered type keeps the keys in the order they are assigned; moving a line below moves
    // the key in the output.
    ordered_json j;
    j["route"] = routeName(girl, human);
    j["answers"] = answers;
    j["passed"] = passed();
    j["ending_reached"] = endingReached;
    ordered_json chapterList = ordered_json::array();
    for (const ChapterSeen& c : chapters)
        chapterList.push_back({{"story", c.story},
                               {"lines", c.lines},
                               {"shown", c.shown},
                               {"finished", c.finished},
                               {"missing", c.missing}});
    j["chapters"] = chapterList;
    j["talks"] = talks;
    j["dates"] = dates;
    j["presents"] = presents;
    j["dreams"] = dreams;
    j["jobs"] = jobs;
    j["wipe_points"] = wipePoints;
    j["money_earned"] = moneyEarned;
    j["money_spent"] = moneySpent;
    j["frames"] = frames;
    j["simulated_ms"] = simMs;
    // The cast comes before the division so that part days survive: 43,200,000 ms gives 0.5.
    j["simulated_days"] = static_cast<double>(simMs) / 86'400'000.0;
    ordered_json faultList = ordered_json::array();
    for (const LogLine& f : faults)
        faultList.push_back({{"frame", f.frame}, {"level", levelName(f.level)}, {"text", f.text}});
    j["faults"] = faultList;
    j["problems"] = problems;
    // With its default settings dump throws on invalid UTF-8, so the fault, problem and line texts
    // must be valid UTF-8.
    return j.dump(2) + "\n";
}

std::string RouteReport::summary() const {
    int shownChapters = 0;
    // The bool adds 0 or 1, so a chapter counts only when it is both finished and complete.
    for (const ChapterSeen& c : chapters)
        shownChapters += c.finished && c.shown == c.lines;
    // Wall time appears only in this text; the JSON leaves it out.
    char wall[32];
    std::snprintf(wall, sizeof wall, "%.1f s", wallSeconds);
    std::string s = routeName(girl, human) + " " + answers + ": " + (passed() ? "PASS" : "FAIL") +
                    " frames " + std::to_string(frames) + " (" + duration(simMs) + " simulated, " +
                    wall + " wall), chapters " + std::to_string(shownChapters) + "/7, talks " +
                    std::to_string(talks) + ", dates " + std::to_string(dates) + ", presents " +
                    std::to_string(presents) + ", dreams " + std::to_string(dreams) + ", jobs " +
                    std::to_string(jobs) + ", money +" + std::to_string(moneyEarned) + " -" +
                    std::to_string(moneySpent) + ", faults " + std::to_string(faults.size());
    // Faults and then problems follow on indented lines of their own, so a report with neither
    // stays a single line.
    for (const LogLine& f : faults)
        s += "\n  fault at frame " + std::to_string(f.frame) + ": " + f.text;
    for (const std::string& p : problems)
        s += "\n  problem: " + p;
    return s;
}

}  // namespace glintory::bot
