// Parsing the headless runner's input script.
#include "apps/glintory/input_script.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace glintory::app {

namespace {

bool readPoint(std::istringstream& in, rt::Point& p) {
    return static_cast<bool>(in >> p.x >> p.y);
}

}  // namespace

bool parseInputScript(const std::string& text, InputScript& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string at;
        if (!(in >> at)) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        ScriptCommand c;
        c.line = number;
        std::string verb;
        if (at != "at" || !(in >> c.frame >> verb) || c.frame < 1)
            return fail("expected \"at <frame> <command> ...\" with a frame from 1");
        bool ok = true;
        if (verb == "press")
            c.kind = ScriptCommand::Kind::Press, ok = readPoint(in, c.at);
        else if (verb == "move")
            c.kind = ScriptCommand::Kind::Move, ok = readPoint(in, c.at);
        else if (verb == "release")
            c.kind = ScriptCommand::Kind::Release, ok = readPoint(in, c.at);
        else if (verb == "tap")
            c.kind = ScriptCommand::Kind::Tap, ok = readPoint(in, c.at);
        else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            ok = readPoint(in, c.at) && readPoint(in, c.to) && (in >> c.frames) && c.frames >= 1;
        } else if (verb == "leave")
            c.kind = ScriptCommand::Kind::Leave;
        else if (verb == "activate")
            c.kind = ScriptCommand::Kind::Activate;
        else if (verb == "deactivate")
            c.kind = ScriptCommand::Kind::Deactivate;
        else if (verb == "exit")
            c.kind = ScriptCommand::Kind::Exit;
        else if (verb == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            std::string amount;
            ok = static_cast<bool>(in >> amount) && !amount.empty() && amount[0] == '+';
            if (ok) {
                char unit = amount.back();
                std::string digits = amount.substr(
                    1, amount.size() - 1 - (std::isdigit((unsigned char)unit) ? 0 : 1));
                try {
                    c.ms = std::stoll(digits);
                } catch (...) {
                    ok = false;
                }
                if (unit == 's')
                    c.ms *= 1000;
                else if (unit == 'm')
                    c.ms *= 60000;
                else if (unit == 'h')
                    c.ms *= 3600000;
                else if (!std::isdigit((unsigned char)unit))
                    ok = false;
            }
        } else if (verb == "time") {
            c.kind = ScriptCommand::Kind::LocalTime;
            std::string hm;
            ok = static_cast<bool>(in >> hm) &&
                 std::sscanf(hm.c_str(), "%d:%d", &c.hour, &c.minute) == 2 && c.hour >= 0 &&
                 c.hour < 24 && c.minute >= 0 && c.minute < 60;
        } else if (verb == "snapshot") {
            c.kind = ScriptCommand::Kind::Snapshot;
            ok = static_cast<bool>(in >> c.file) && c.file.find('/') == std::string::npos &&
                 c.file.find("..") == std::string::npos;
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        std::string extra;
        if (!ok) return fail("bad arguments for \"" + verb + "\"");
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
        out.commands.push_back(c);
    }
    return true;
}

}  // namespace glintory::app
