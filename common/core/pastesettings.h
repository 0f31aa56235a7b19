// What the paste series of one calculator asks and types besides its
// record: the item name and its prompt, the item heading, the job headers,
// the capacity warnings and the names in the start-failure message. Each
// program's core gives its own; the paste driver uses them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/message.h"

struct CapacityWarning {
    int count = 0;  // first warning: shown when pasteCount equals it; second: when pasteCount >= it
    msg::Message message;
};

struct PasteSettings {
    std::string itemNameAtStart;
    std::string itemPrompt;
    std::string itemPromptTitle;
    // Arguments are already escaped keystroke text.
    std::function<std::string(const std::string& itemName)> itemHeading;
    std::function<std::vector<std::string>(const std::string& jobName, const std::string& date)> firstStartHeader;
    std::function<std::vector<std::string>(const std::string& jobName, const std::string& date)> restartHeader;
    CapacityWarning firstWarning;
    CapacityWarning secondWarning;
    std::string productName;   // named in the start-failure message
    std::string defaultTitle;  // title of boxes without their own
    // Where CmdPrint goes after a start failure (twips; left and width stay).
    int failureTop = 3480;
    int failureHeight = 615;
};

// The job header's separator: 66 "=" and a line break.
inline std::string pasteSeparator() { return std::string(66, '=') + "{ENTER}"; }
