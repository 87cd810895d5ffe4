#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Quendal::Zorvik::Core {

/// One console command: its word, the callback taking the argument strings, and its help text.
struct CommandRegistration {
    using CommandHandler = std::function<void(const std::vector<std::string>& args)>;

    std::string command;
    CommandHandler handler;
    std::string help;
};

}  // namespace Quendal::Zorvik::Core
