#include "app/salon/SalonApp.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace salon::app {

namespace {

// Takes "--name value" or "--name=value"; advances i past the value.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string& value,
               std::string& error) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        error = "option " + std::string(name) + " needs a value; see --help";
        return false;
    }
    if (value.empty()) {
        error = "option " + std::string(name) + " needs a non-empty value; see --help";
        return false;
    }
    return true;
}

bool Matches(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=');
}

}  // namespace

std::filesystem::path DefaultDataDir(const EnvironmentLookup& environment) {
    // Relative XDG paths are invalid by the base-directory rules, so they are skipped like unset ones.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "salon";
    if (const char* home = environment("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "salon";
    return std::filesystem::path("salon-data");
}

std::string Usage() {
    return "Usage: salon [options]\n"
           "\n"
           "Runs the salon game headless: starts the engine, loads the first scene of the build list and runs\n"
           "frames of 1/30 s of game time each.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR      persistent data folder (default $XDG_DATA_HOME/salon, else ~/.local/share/salon)\n"
           "  --frames N          run N frames and exit (default: run until interrupted)\n"
           "  --log-level LEVEL   lowest severity printed: error, warning or info (default info)\n"
           "  --content-dir DIR   content folder (default $SALON_CONTENT_DIR, else the repository's content/)\n"
           "  --help              print this text and exit\n";
}

ParsedArguments ParseArguments(const std::vector<std::string>& args, const EnvironmentLookup& environment) {
    ParsedArguments result;
    Options options;
    bool dataDirGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (Matches(arg, "--data-dir")) {
            if (!TakeValue(args, i, "--data-dir", value, result.error)) return result;
            options.dataDir = value;
            dataDirGiven = true;
        } else if (Matches(arg, "--content-dir")) {
            if (!TakeValue(args, i, "--content-dir", value, result.error)) return result;
            options.contentDir = value;
        } else if (Matches(arg, "--frames")) {
            if (!TakeValue(args, i, "--frames", value, result.error)) return result;
            std::int64_t frames = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (ec != std::errc() || end != value.data() + value.size() || frames < 0) {
                result.error = "--frames needs a whole number of frames, 0 or more; got \"" + value + "\"";
                return result;
            }
            options.frames = frames;
        } else if (Matches(arg, "--log-level")) {
            if (!TakeValue(args, i, "--log-level", value, result.error)) return result;
            auto level = engine::Log::ParseLevel(value);
            if (!level) {
                result.error = "--log-level must be error, warning or info; got \"" + value + "\"";
                return result;
            }
            options.logLevel = *level;
        } else {
            result.error = "unknown option \"" + arg + "\"; see --help";
            return result;
        }
    }
    if (!dataDirGiven) options.dataDir = DefaultDataDir(environment);
    result.options = std::move(options);
    return result;
}

}  // namespace salon::app
